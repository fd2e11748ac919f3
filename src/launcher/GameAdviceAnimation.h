#pragma once

#include "engine/base/Signal.h"
#include "engine/ui/Groups.h"

namespace overture {

/// Fades an advice card in and out, evenly and in game time.
class GameAdviceAnimation final : public Component {
public:
    static void Describe(TypeBuilder<GameAdviceAnimation>& type);

    /// Each starts from its beginning: invisible, or fully visible.
    void PlayShow();
    void PlayHide();

    Signal<> OnShowOver, OnHideOver;

private:
    struct Fade {
        float from, to;
        float progress = 0;
        bool isPlaying = false;
    };

    void OnUpdate() override;
    void Start(Fade& fade);
    /// Says whether the fade has just ended.
    bool Advance(Fade& fade, float speed);

    Ref<OpacityGroup> canvasGroup_;
    float showSpeed_ = 0.5f, hideSpeed_ = 0.5f;

    Fade show_{.from = 0, .to = 1}, hide_{.from = 1, .to = 0};
};

}  // namespace overture
