#include "downloads/Wav.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/base/Error.h"

namespace overture {
namespace {

constexpr std::size_t kFileHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kSampleSize = 2;

constexpr std::uint32_t kPcm = 1;
/// A format chunk with this code gives the real one further on, as a 16-byte sub-format. The sub-formats
/// that stand for the older codes hold the code in their first two bytes and these in the rest; any other is
/// a format of its own, whatever its first two bytes say.
constexpr std::uint32_t kExtensible = 0xFFFE;
constexpr std::array<std::uint8_t, 14> kSubFormatOfACode{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

/// Where a little-endian number lies.
struct NumberField {
    std::size_t offset, size;
};
constexpr NumberField kChunkSize{4, 4};
constexpr NumberField kFormatCode{0, 2}, kChannelCount{2, 2}, kFrequency{4, 4}, kBlockAlign{12, 2},
    kBitsPerSample{14, 2}, kSubFormatCode{24, 2};
constexpr std::size_t kSubFormatEnd = 40;

std::uint32_t Read(ByteView bytes, NumberField field) {
    if (field.offset + field.size > bytes.size())
        throw OutOfRangeError("[Wav] the format chunk is too short");
    std::uint32_t number = 0;
    for (std::size_t i = field.size; i-- > 0;) number = number << 8 | bytes[field.offset + i];
    return number;
}

/// The code that an extensible format chunk stands for, or `kExtensible` for a sub-format that has none.
std::uint32_t SubFormatCode(ByteView format) {
    if (format.size() < kSubFormatEnd) throw OutOfRangeError("[Wav] the format chunk is too short");
    const ByteView rest =
        format.subspan(kSubFormatCode.offset + kSubFormatCode.size, kSubFormatOfACode.size());
    return std::ranges::equal(rest, kSubFormatOfACode) ? Read(format, kSubFormatCode) : kExtensible;
}

float SampleAt(ByteView data, std::size_t offset) {
    return static_cast<std::int16_t>(data[offset] | data[offset + 1] << 8) / 32768.0f;
}

/// Whether the bytes at `offset`, as far as the file has any, spell `tag`.
bool MaySpell(std::string_view file, std::size_t offset, std::string_view tag) {
    return tag.starts_with(file.substr(std::min(offset, file.size()), tag.size()));
}

/// A big-endian RIFX file, or any other container, would be read as noise.
void RequireRiffWave(ByteView wav) {
    const std::string_view file = engine::AsText(wav);
    if (!MaySpell(file, 0, "RIFF") || !MaySpell(file, 8, "WAVE"))
        throw FormatError("[Wav] only RIFF WAVE files are supported, and this is in another container");
    if (wav.size() < kFileHeaderSize) throw OutOfRangeError("[Wav] the file ends within its header");
}

/// The content of the first chunk with that tag. A size that overshoots the file, as recorders leave it when
/// they stream, stands for the rest of the file.
std::optional<ByteView> FindChunk(ByteView wav, std::string_view tag) {
    for (std::uint64_t at = kFileHeaderSize; at + kChunkHeaderSize <= wav.size();) {
        const ByteView chunk = wav.subspan(at);
        const std::uint64_t size = Read(chunk, kChunkSize);
        if (engine::AsText(chunk).starts_with(tag)) {
            return chunk.subspan(kChunkHeaderSize,
                                 std::min<std::uint64_t>(size, chunk.size() - kChunkHeaderSize));
        }
        const std::uint64_t padding = size % 2;
        at += kChunkHeaderSize + size + padding;
    }
    return std::nullopt;
}

}  // namespace

Wav::Wav(ByteView wav) {
    RequireRiffWave(wav);
    const auto data = FindChunk(wav, "data");
    if (!data) throw OutOfRangeError("[Wav] the file ends before its data chunk");
    const auto format = FindChunk(wav, "fmt ");
    if (!format) throw FormatError("[Wav] the file has no format chunk");
    ReadFormat(*format);
    ReadSamples(*data);
}

Wav::Wav(const Path& filename) : Wav(engine::ReadFile(filename)) {}

void Wav::ReadFormat(ByteView format) {
    std::uint32_t code = Read(format, kFormatCode);
    if (code == kExtensible) code = SubFormatCode(format);
    const std::uint32_t bits = Read(format, kBitsPerSample);
    if (code != kPcm || bits != 8 * kSampleSize) {
        throw FormatError("[Wav] only 16-bit PCM is supported, not format {} with {} bits a sample", code,
                          bits);
    }
    channelCount_ = static_cast<std::int32_t>(Read(format, kChannelCount));
    frequency_ = static_cast<std::int32_t>(Read(format, kFrequency));
    if (channelCount_ == 0) throw FormatError("[Wav] the format gives no channels");
    const std::uint32_t frameSize = Read(format, kBlockAlign);
    if (frameSize != FrameSize()) {
        throw FormatError("[Wav] a frame of {} channels of 16 bits cannot take {} bytes", channelCount_,
                          frameSize);
    }
}

void Wav::ReadSamples(ByteView data) {
    const std::size_t frameSize = FrameSize();
    if (data.size() % frameSize != 0) throw OutOfRangeError("[Wav] the samples end within a frame");
    if (data.size() / frameSize > std::numeric_limits<std::int32_t>::max())
        throw OutOfRangeError("[Wav] the file has too many frames");

    // Each channel's sample lies at its place in every frame.
    const auto channel = [&](std::size_t index) {
        std::vector<float> samples(data.size() / frameSize);
        for (std::size_t frame = 0; frame < samples.size(); ++frame)
            samples[frame] = SampleAt(data, frame * frameSize + index * kSampleSize);
        return samples;
    };
    left_ = channel(0);
    if (channelCount_ == 2) right_ = channel(1);
}

std::size_t Wav::FrameSize() const {
    return static_cast<std::size_t>(channelCount_) * kSampleSize;
}

std::string Wav::ToString() const {
    constexpr std::string_view kChannelTypeName = "list<float>";
    return fmt::format(
        "[WAV: LeftChannel={}, RightChannel={}, ChannelCount={}, SampleCount={}, Frequency={}]",
        kChannelTypeName, right_ ? kChannelTypeName : "", channelCount_, SampleCount(), frequency_);
}

}  // namespace overture
