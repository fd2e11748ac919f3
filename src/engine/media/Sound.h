#pragma once

#include <atomic>
#include <exception>
#include <vector>

#include "engine/media/AudioOutput.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/MediaSource.h"

namespace overture::engine {

/// One playing of a source's sound track. It decodes from its making, is heard from `Start`, and falls
/// silent when it is destroyed. A source without sound is over at once. Main thread only.
class Sound final : AudioOutput::Voice {
public:
    Sound(MediaSource source, bool loop, float volume);
    ~Sound();

    /// Once.
    void Start() { AudioOutput::Add(*this); }
    void SetVolume(float volume) { volume_ = volume; }

    bool IsOver() const { return over_; }
    /// Why the source could not be decoded to its end, or null.
    std::exception_ptr Failure() const { return blocks_.Failure(); }

private:
    void MixInto(std::span<float> buffer) override;

    DecodeAhead<std::vector<float>> blocks_;
    std::atomic<float> volume_;
    std::atomic<bool> over_ = false;

    // The device's thread only.
    std::vector<float> block_;
    std::size_t played_ = 0;
    float gain_;
};

}  // namespace overture::engine
