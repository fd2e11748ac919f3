/*
 * Builds RIFF WAVE files as byte strings from the inside out: numbers become little-endian bytes,
 * Chunk puts a tag and a size before them, and WavFile wraps the finished chunks. The arguments
 * are not checked, which is what lets tests build files that contradict themselves.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Puts WAV files together, sound ones and faulty ones.

namespace overture::test {

// Writes the low bytes first and drops the rest: 22050 is 0x5622 and becomes 22 56 in two bytes. A
// negative sample keeps its two's complement form, so -1 gives FF FF. The size must not exceed 4,
// since shifting a 32-bit number by 32 is undefined.
inline std::string LittleEndian(std::uint32_t number, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(number >> 8 * i);
    return bytes;
}

// claimedSize changes only the number in the header, not the content. No pad byte follows content
// of odd length, so a caller who needs one adds it.
inline std::string Chunk(const std::string& tag, const std::string& content,
                         std::optional<std::uint32_t> claimedSize = {}) {
    return tag + LittleEndian(claimedSize.value_or(content.size()), 4) + content;
}

inline std::string FormatChunk(int channels, int bits = 16, int code = 1, const std::string& extension = "") {
    constexpr int kRate = 22050;
    // Bytes per frame: 2 channels of 16 bits give 4, and 22050 frames make 88200 bytes a second.
    const int frameSize = channels * bits / 8;
    return Chunk("fmt ", LittleEndian(code, 2) + LittleEndian(channels, 2) + LittleEndian(kRate, 4) +
                             LittleEndian(kRate * frameSize, 4) + LittleEndian(frameSize, 2) +
                             LittleEndian(bits, 2) + extension);
}

/// The sub-format of an extensible format chunk that stands for an older format code.
inline std::string SubFormat(int code) {
    return LittleEndian(code, 2) + std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
}

inline std::string ExtensibleFormatChunk(int channels, const std::string& subFormat, int bits = 16) {
    // Counts what follows the size field: 2 bytes of valid bits, 4 of speaker mask and 16 of
    // sub-format. It stays 22 even when a test passes a shorter sub-format.
    constexpr int kExtensionSize = 22;
    return FormatChunk(
        channels, bits, 0xFFFE,
        LittleEndian(kExtensionSize, 2) + LittleEndian(bits, 2) + LittleEndian(0, 4) + subFormat);
}

inline std::string DataChunk(const std::vector<std::int16_t>& samples,
                             std::optional<std::uint32_t> claimedSize = {}) {
    std::string bytes;
    for (const std::int16_t sample : samples) bytes += LittleEndian(sample, 2);
    return Chunk("data", bytes, claimedSize);
}

inline std::string WavFile(const std::string& chunks) {
    // The outer size covers the four letters WAVE as well as the chunks.
    return Chunk("RIFF", "WAVE" + chunks);
}

}  // namespace overture::test
