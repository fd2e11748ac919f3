/*
 * Makes video input and records sound output, so that media tests need no sample files or audio
 * hardware. SoundRecorder directs SDL's disk driver to a file in its temporary folder, and Heard
 * reads that file anew at each call.
 */
#include "support/Media.h"

#include <cstdlib>

#include <fmt/core.h>

#include "engine/media/AudioOutput.h"

namespace overture::test {

std::string GreyVideo(const std::vector<int>& greys, int picturesPerSecond) {
    constexpr int kWidth = 18, kHeight = 32;
    std::string file = fmt::format("YUV4MPEG2 W{} H{} F{}:1 Cmono\n", kWidth, kHeight, picturesPerSecond);
    // Mono has one byte for each pixel, so a picture is 18 * 32 = 576 equal bytes.
    for (const int grey : greys) file.append("FRAME\n").append(kWidth * kHeight, static_cast<char>(grey));
    return file;
}

SoundRecorder::SoundRecorder() {
    setenv("SDL_DISKAUDIOFILE", (folder_ / "sound").c_str(), /*replace=*/1);
    engine::AudioOutput::UseDriver("disk");
}

std::vector<float> SoundRecorder::Heard() const {
    // Before the device has written anything there may be no file, which counts as silence.
    const Bytes bytes = engine::IsFile(folder_ / "sound") ? engine::ReadFile(folder_ / "sound") : Bytes();
    const std::span recorded(reinterpret_cast<const float*>(bytes.data()), bytes.size() / sizeof(float));
    std::vector<float> heard(recorded.begin(), recorded.end());
    std::erase(heard, 0.0f);
    return heard;
}

}  // namespace overture::test
