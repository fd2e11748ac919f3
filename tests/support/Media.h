#pragma once

#include <string>
#include <vector>

#include "support/Folders.h"

namespace overture::test {

/// The content of a small silent video file, whose pictures are plain greys from 0 to 255.
std::string GreyVideo(const std::vector<int>& greys, int picturesPerSecond);

/// Records what reaches the audio device. Make it after the game and before the first sound.
class SoundRecorder {
public:
    SoundRecorder();

    /// The left and right samples so far, interleaved, without the silent ones: a loaded machine may add
    /// silence anywhere. The newest reach this with a short delay.
    std::vector<float> Heard() const;

private:
    TemporaryFolder folder_;
};

}  // namespace overture::test
