#pragma once

#include <memory>

#include "engine/media/AudioClip.h"
#include "engine/scene/Component.h"

namespace overture::engine {

class Sound;

/// Plays a clip. The sound stops when the component stops running. Main thread only.
///
/// A clip that turns out to be damaged is logged, and ends where the damage is.
class AudioSource final : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    AudioSource();
    ~AudioSource() override;

    /// The clip and the loop flag count from the next `Play`.
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    void SetLoop(bool loop) { loop_ = loop; }

    /// From 0 to 1; other values are limited to that.
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    /// Starts from the beginning. Does nothing more without a clip, or unless the component is running.
    void Play();
    void Stop();
    bool IsPlaying() const { return sound_ != nullptr; }

private:
    void OnCreate() override { SetVolume(volume_); }
    void OnUpdate() override;
    void OnDisable() override { Stop(); }

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    std::unique_ptr<Sound> sound_;
};

}  // namespace overture::engine

namespace overture {
using engine::AudioSource;
}
