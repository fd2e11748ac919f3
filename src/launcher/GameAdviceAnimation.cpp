/*
 * Runs two separate fades, each with its own progress. Start puts one at its beginning, OnUpdate
 * moves whichever is playing, and a signal goes out in the frame in which one ends.
 */
#include "launcher/GameAdviceAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeBuilder.h"
#include "engine/task/Clock.h"

namespace overture {

void GameAdviceAnimation::Describe(TypeBuilder<GameAdviceAnimation>& type) {
    using Self = GameAdviceAnimation;
    type.Base<Component>().Method("PlayShow", &Self::PlayShow).Method("PlayHide", &Self::PlayHide);
    type.Field("canvasGroup", &Self::canvasGroup_).Private();
    type.Field("showSpeed", &Self::showSpeed_).Private();
    type.Field("hideSpeed", &Self::hideSpeed_).Private();
}

void GameAdviceAnimation::PlayShow() {
    Start(show_);
}

void GameAdviceAnimation::PlayHide() {
    Start(hide_);
}

void GameAdviceAnimation::OnUpdate() {
    if (Advance(show_, showSpeed_)) OnShowOver.Emit();
    if (Advance(hide_, hideSpeed_)) OnHideOver.Emit();
}

void GameAdviceAnimation::Start(Fade& fade) {
    fade.progress = 0;
    canvasGroup_->SetOpacity(fade.from);
    fade.isPlaying = true;
}

bool GameAdviceAnimation::Advance(Fade& fade, float speed) {
    if (!fade.isPlaying) return false;
    // At a speed of 0.5 the progress reaches 1 after 2 units of frame time.
    fade.progress += engine::Clock::FrameTime() * speed;
    // Clamped, so that a long frame that takes the progress to 1.2 still ends exactly on the final
    // opacity.
    canvasGroup_->SetOpacity(std::lerp(fade.from, fade.to, std::clamp(fade.progress, 0.0f, 1.0f)));
    fade.isPlaying = fade.progress < 1;
    // True just once per start, because a fade that has stopped returns early above.
    return !fade.isPlaying;
}

}  // namespace overture
