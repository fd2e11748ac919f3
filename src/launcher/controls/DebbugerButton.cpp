#include "launcher/controls/DebbugerButton.h"

#include <utility>

#include "engine/reflect/TypeBuilder.h"
#include "engine/task/Clock.h"
#include "launcher/DeveloperModeSettings.h"

namespace overture {
namespace {

/// A gap of so many seconds starts a new series.
constexpr double kDelta = 0.5;
constexpr int kPressesToTrigger = 15;

/// It works on copies, because the button may be gone by the time the answer comes.
Task<> ToggleAsync(std::function<Task<bool>()> confirm, Ref<DebbugerButton> button) {
    const bool turnOn = !DeveloperModeSettings::IsDevelopmentMode();
    if (turnOn && confirm && !co_await confirm()) co_return;
    DeveloperModeSettings::SetIsDevelopmentMode(turnOn);
    if (const auto notify = button ? button->statusChanged : nullptr) notify();
}

}  // namespace

void DebbugerButton::Describe(TypeBuilder<DebbugerButton>& type) {
    type.Base<Component>()
        .Method("TryAddContinuesClick", &DebbugerButton::TryAddContinuesClick)
        .Method("OnTrigger", &DebbugerButton::OnTrigger);
}

void DebbugerButton::TryAddContinuesClick() {
    const double now = engine::Clock::Now();
    if (now - std::exchange(lastClickTime_, now) >= kDelta) continuesClickCount_ = 0;
    if (++continuesClickCount_ < kPressesToTrigger) return;
    continuesClickCount_ = 0;
    OnTrigger();
}

void DebbugerButton::OnTrigger() {
    ToggleAsync(requestOpenDeveloperAsync, this).Forget();
}

}  // namespace overture
