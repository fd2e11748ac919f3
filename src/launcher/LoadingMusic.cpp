/*
 * Loads one clip, plays it and moves its volume closer to a target in each update. Play and
 * OnStart both go through Prepare, so whichever comes first does the loading. The clip is then
 * held until OnDestroy, which takes it off the source before releasing it.
 */
#include "launcher/LoadingMusic.h"

#include <algorithm>
#include <cmath>

#include "core/StoreKeys.h"
#include "engine/base/Log.h"
#include "engine/scene/AssetSource.h"
#include "engine/system/KeyValueStore.h"
#include "engine/task/Clock.h"

namespace overture {

void LoadingMusic::Describe(TypeBuilder<LoadingMusic>& type) {
    type.Base<Component>()
        .Field("Over", &LoadingMusic::Over)
        .Property("MusicVolume", &LoadingMusic::MusicVolume)
        .Method("Play", &LoadingMusic::Play);
    type.Field("musicName", &LoadingMusic::musicName_).Private();
    type.Field("audioSource", &LoadingMusic::audioSource_).Private();
    type.Field("vanishSpeed", &LoadingMusic::vanishSpeed_).Private();
}

void LoadingMusic::Play() {
    // A boot without a splash gets here from its own start, which may come before ours.
    Prepare();
    audioSource_->Play();
}

float LoadingMusic::MusicVolume() const {
    return engine::KeyValueStore::GetFloat(StoreKeys::kMusicVolume.name, 0.8f);
}

void LoadingMusic::Prepare() {
    // Set before the load, so one that fails is not tried again.
    if (std::exchange(prepared_, true)) return;
    Log::Guard([this] { clip_ = engine::BuiltInResources().Load<AudioClip>(musicName_); });
    if (!clip_) Log::Warning("[LoadingMusic] no clip \"{}\", going on without music", musicName_);
    audioSource_->SetVolume(MusicVolume());
    audioSource_->SetClip(clip_);
}

void LoadingMusic::OnUpdate() {
    // The share of the remaining gap to close: a 0.02 s frame at speed 1 closes 2% of it. The
    // upper limit keeps a long frame from overshooting the target.
    const float share = std::clamp(engine::Clock::FrameTime() * vanishSpeed_, 0.0f, 1.0f);
    audioSource_->SetVolume(std::lerp(audioSource_->Volume(), Over ? 0 : MusicVolume(), share));
}

void LoadingMusic::OnDestroy() {
    if (!clip_) return;
    // The source may be destroyed before this component.
    if (audioSource_) {
        audioSource_->Stop();
        audioSource_->SetClip(nullptr);
    }
    engine::BuiltInResources().Release(*std::exchange(clip_, nullptr));
}

}  // namespace overture
