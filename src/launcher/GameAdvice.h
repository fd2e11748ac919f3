#pragma once

#include <optional>

#include "engine/task/CompletionSource.h"
#include "launcher/GameAdviceAnimation.h"

namespace overture {

/// An advice card, which fades in, stays for a moment and fades out.
class GameAdvice final : public Component {
public:
    static void Describe(TypeBuilder<GameAdvice>& type);

    /// Activates the card. Completes when it has faded out.
    Task<> Show();

    /// Whether the card is fully visible and its time is running.
    bool IsShow() const { return isShow_; }
    void SetIsShow(bool isShow) { isShow_ = isShow; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnShow();
    void OnHide();

    Ref<GameAdviceAnimation> anim_;
    float showTime_ = 1.5f;

    std::optional<CompletionSource<>> fadedOut_;
    float showTimer_ = 0;
    bool isShow_ = false;
};

}  // namespace overture
