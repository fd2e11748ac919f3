/*
 * Pointer events switch a held state on and off, and OnUpdate counts the delay down and repeats
 * the long press while that state lasts.
 */
#include "launcher/controls/LongPressDetector.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/task/Clock.h"

namespace overture {

using engine::Clock;

void LongPressDetector::Describe(TypeBuilder<LongPressDetector>& type) {
    type.Base<Component>()
        .Field("minInterval", &LongPressDetector::minInterval)
        .Field("delay", &LongPressDetector::delay);
}

void LongPressDetector::OnPointerDown(const PointerEvent&) {
    isPointDown_ = true;
    remainingDelay_ = delay;
    onPressDown.Emit();
}

void LongPressDetector::OnPointerUp(const PointerEvent&) {
    isPointDown_ = false;
    onPressUp.Emit();
}

void LongPressDetector::OnUpdate() {
    if (!isPointDown_) return;
    remainingDelay_ -= Clock::FrameTime();
    // With a `delay` of 0.5, a `minInterval` of 0.1 and frames of 0.04 s, it fires after 0.52 s
    // and then in every third frame. The last time survives a release, so a quick new press waits
    // for the interval too.
    if (remainingDelay_ > 0 || Clock::Now() - lastInvokeTime_ <= minInterval) return;
    lastInvokeTime_ = Clock::Now();
    onLongPress.Emit();
}

}  // namespace overture
