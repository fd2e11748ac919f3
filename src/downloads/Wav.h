#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Files.h"

namespace overture {

/// The samples of a 16-bit PCM WAV file, each from -1 up to but not including 1, with any number of channels.
class Wav {
public:
    /// Throws `OutOfRangeError` for a file that ends before its samples or within a frame, and `FormatError`
    /// for audio in any other encoding or container than 16-bit PCM in RIFF WAVE.
    explicit Wav(ByteView wav);
    explicit Wav(const Path& filename);

    /// The first channel: the first sample of each frame.
    const std::vector<float>& LeftChannel() const { return left_; }
    /// Only when there are exactly two channels.
    const std::optional<std::vector<float>>& RightChannel() const { return right_; }
    std::int32_t ChannelCount() const { return channelCount_; }
    /// The number of frames, which is that of the samples in each channel.
    std::int32_t SampleCount() const { return static_cast<std::int32_t>(left_.size()); }
    std::int32_t Frequency() const { return frequency_; }

    std::string ToString() const;

private:
    void ReadFormat(ByteView format);
    void ReadSamples(ByteView data);
    std::size_t FrameSize() const;

    std::vector<float> left_;
    std::optional<std::vector<float>> right_;
    std::int32_t channelCount_ = 0;
    std::int32_t frequency_ = 0;
};

}  // namespace overture
