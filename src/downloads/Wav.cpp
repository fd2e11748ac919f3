#include "downloads/Wav.h"

#include <algorithm>

#include "engine/base/Error.h"

namespace overture {
namespace {

constexpr std::size_t kFileHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kSampleSize = 2;

constexpr std::uint32_t kPcm = 1;
/// A format chunk with this code gives the real one further on.
constexpr std::uint32_t kExtensible = 0xFFFE;

/// Where a little-endian number lies.
struct NumberField {
    std::size_t offset, size;
};
constexpr NumberField kChunkSize{4, 4};
constexpr NumberField kFormatCode{0, 2}, kChannelCountLowByte{2, 1}, kFrequency{4, 4}, kBitsPerSample{14, 2},
    kExtendedFormatCode{24, 2};

std::uint32_t Read(ByteView bytes, NumberField field) {
    if (field.offset + field.size > bytes.size())
        throw OutOfRangeError("[Wav] the format chunk is too short");
    std::uint32_t number = 0;
    for (std::size_t i = field.size; i-- > 0;) number = number << 8 | bytes[field.offset + i];
    return number;
}

float SampleAt(ByteView data, std::size_t offset) {
    return static_cast<std::int16_t>(data[offset] | data[offset + 1] << 8) / 32768.0f;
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
    if (code == kExtensible) code = Read(format, kExtendedFormatCode);
    const std::uint32_t bits = Read(format, kBitsPerSample);
    if (code != kPcm || bits != 8 * kSampleSize) {
        throw FormatError("[Wav] only 16-bit PCM is supported, not format {} with {} bits a sample", code,
                          bits);
    }
    channelCount_ = static_cast<std::int32_t>(Read(format, kChannelCountLowByte));
    frequency_ = static_cast<std::int32_t>(Read(format, kFrequency));
}

void Wav::ReadSamples(ByteView data) {
    const bool stereo = channelCount_ == 2;
    const std::size_t frameSize = stereo ? 2 * kSampleSize : kSampleSize;
    if (data.size() % frameSize != 0) throw OutOfRangeError("[Wav] the samples end within a frame");

    left_.resize(data.size() / frameSize);
    if (stereo) right_.emplace(left_.size());
    for (std::size_t frame = 0; frame < left_.size(); ++frame) {
        left_[frame] = SampleAt(data, frame * frameSize);
        if (stereo) (*right_)[frame] = SampleAt(data, frame * frameSize + kSampleSize);
    }
}

std::string Wav::ToString() const {
    constexpr std::string_view kChannelTypeName = "list<float>";
    return fmt::format(
        "[WAV: LeftChannel={}, RightChannel={}, ChannelCount={}, SampleCount={}, Frequency={}]",
        kChannelTypeName, right_ ? kChannelTypeName : "", channelCount_, SampleCount(), frequency_);
}

}  // namespace overture
