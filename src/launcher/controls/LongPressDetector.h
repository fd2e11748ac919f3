#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/Listeners.h"

namespace overture {

/// Turns a held pointer into a press, a repeating long press and a release. Times are game seconds.
class LongPressDetector final : public Component, public engine::PressListener, public engine::HoverListener {
public:
    static void Describe(TypeBuilder<LongPressDetector>& type);

    /// More than this passes between two long presses.
    float minInterval = 0.1f;
    /// How long the pointer is held before the first.
    float delay = 0;

    Signal<> onPressDown, onLongPress, onPressUp;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    /// Ends the long presses, without an event.
    void OnPointerExit(const PointerEvent&) override { isPointDown_ = false; }

private:
    void OnUpdate() override;
    /// A disabled component would not hear the release.
    void OnDisable() override { isPointDown_ = false; }

    bool isPointDown_ = false;
    double lastInvokeTime_ = 0;
    float remainingDelay_ = 0;
};

}  // namespace overture
