#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Files.h"

namespace overture {

/// The samples of a 16-bit PCM WAV file, each from -1 up to but not including 1.
class Wav {
public:
    /// Throws `OutOfRangeError` for a file that ends before its samples or within a frame, and `FormatError`
    /// for audio in any other encoding.
    explicit Wav(ByteView wav);
    explicit Wav(const Path& filename);

    /// Unless there are exactly two channels, this has every sample in the order of the file.
    const std::vector<float>& LeftChannel() const { return left_; }
    /// Only when there are exactly two channels.
    const std::optional<std::vector<float>>& RightChannel() const { return right_; }
    std::int32_t ChannelCount() const { return channelCount_; }
    std::int32_t SampleCount() const { return static_cast<std::int32_t>(left_.size()); }
    std::int32_t Frequency() const { return frequency_; }

    std::string ToString() const;

private:
    void ReadFormat(ByteView format);
    void ReadSamples(ByteView data);

    std::vector<float> left_;
    std::optional<std::vector<float>> right_;
    std::int32_t channelCount_ = 0;
    std::int32_t frequency_ = 0;
};

}  // namespace overture
