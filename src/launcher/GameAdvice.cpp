/*
 * Runs one showing of the card as a chain: Show starts the fade-in, its end starts the clock,
 * OnUpdate starts the fade-out when the time is up, and the end of that completes the task.
 */
#include "launcher/GameAdvice.h"

#include "engine/scene/Node.h"
#include "engine/task/Clock.h"

namespace overture {

void GameAdvice::Describe(TypeBuilder<GameAdvice>& type) {
    type.Base<Component>().Property("IsShow", &GameAdvice::IsShow, &GameAdvice::SetIsShow);
    type.Field("anim", &GameAdvice::anim_).Private();
    type.Field("showTime", &GameAdvice::showTime_).Private();
}

Task<> GameAdvice::Show() {
    // An earlier caller who is still waiting shares the new showing, and is not left behind.
    if (!fadedOut_) fadedOut_.emplace();
    GetNode().SetActive(true);
    anim_->PlayShow();
    return fadedOut_->GetTask();
}

void GameAdvice::OnCreate() {
    anim_->OnShowOver.Connect(this, [this] { OnShow(); });
    anim_->OnHideOver.Connect(this, [this] { OnHide(); });
}

void GameAdvice::OnUpdate() {
    if (!isShow_) return;
    showTimer_ += engine::Clock::FrameTime();
    if (showTimer_ < showTime_) return;
    // Cleared before the fade-out, or each later frame would start it again.
    isShow_ = false;
    anim_->PlayHide();
}

void GameAdvice::OnShow() {
    isShow_ = true;
    showTimer_ = 0;
}

void GameAdvice::OnHide() {
    // Emptied before completing, so that a waiter who calls Show again at once gets a new source,
    // not the finished one.
    if (const auto fadedOut = std::exchange(fadedOut_, std::nullopt)) fadedOut->Complete();
}

}  // namespace overture
