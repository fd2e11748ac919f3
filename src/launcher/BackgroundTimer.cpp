/*
 * Adds up frame time and, once the interval is reached, asks the GameLoaderBackground on the same
 * node for its next picture.
 */
#include "launcher/BackgroundTimer.h"

#include "engine/scene/Node.h"
#include "engine/task/Clock.h"
#include "launcher/GameLoaderBackground.h"

namespace overture {

void BackgroundTimer::Describe(TypeBuilder<BackgroundTimer>& type) {
    type.Base<Component>().Field("interval", &BackgroundTimer::interval_);
}

void BackgroundTimer::OnUpdate() {
    shownFor_ += engine::Clock::FrameTime();
    if (shownFor_ >= interval_) Turn();
}

void BackgroundTimer::Turn() {
    // The excess is dropped: after a turn at 6.1 of 6, the count starts from 0, not 0.1.
    shownFor_ = 0;
    GetNode().Get<GameLoaderBackground>()->ChangeToNextBackground();
}

}  // namespace overture
