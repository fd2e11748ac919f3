#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "engine/ui/Listeners.h"

namespace overture {

/// A hidden switch: fifteen presses in quick succession turn developer mode on or off.
class DebbugerButton final : public Component, public engine::PressListener {
public:
    static void Describe(TypeBuilder<DebbugerButton>& type);

    /// If set, it is asked before developer mode is turned on.
    std::function<Task<bool>()> requestOpenDeveloperAsync;
    /// Called after each change made here.
    std::function<void()> statusChanged;

    /// Counts one press.
    void TryAddContinuesClick();
    /// Toggles the mode. A failure is logged and changes nothing.
    void OnTrigger();

    void OnPointerDown(const PointerEvent&) override { TryAddContinuesClick(); }

private:
    double lastClickTime_ = 0;
    int continuesClickCount_ = 0;
};

}  // namespace overture
