/*
 * Plays a clip through a `Sound` that exists only from `Play` until it is stopped or found to be
 * over. `OnUpdate` polls for that end, so a finished sound counts as playing until the next
 * update.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/media/Sound.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Base<Component>()
        .Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop_);
}

// Defined here because destroying the `unique_ptr` needs the complete `Sound`, which the header
// only declares.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetVolume(float volume) {
    volume_ = volume > 0 ? std::min(volume, 1.0f) : 0;  // Also silences what is not a number.
    if (sound_) sound_->SetVolume(volume_);
}

void AudioSource::Play() {
    Stop();
    if (!clip_ || !IsRunning()) return;
    sound_ = std::make_unique<Sound>(clip_->Source(), loop_, volume_);
    sound_->Start();
}

void AudioSource::Stop() {
    sound_.reset();
}

void AudioSource::OnUpdate() {
    if (!sound_ || !sound_->IsOver()) return;
    // Fetched before `Stop` destroys the sound.
    const std::exception_ptr failure = sound_->Failure();
    Stop();
    if (failure) Log::Error("[AudioSource] {}", FailureReport::Of(failure).message);
}

}  // namespace overture::engine
