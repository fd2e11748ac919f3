/*
 * Moves a component through its callbacks by comparing the state it should be in with the flags
 * that record what has already run. A flag changes before its callback, so a callback that leads
 * back here does not repeat it.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/Lifecycle.h"

namespace overture::engine {

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (node_) Refresh();
}

void Component::Destroy() {
    Lifecycle::DestroyLater(this);
}

void Component::DestroyNow() {
    if (dying_) return;
    AnnounceDestruction();
    Expire();
    node_->Detach(*this);
}

void Component::Refresh() {
    // Asked anew after each callback, which may have changed anything.
    const auto isAwake = [this] { return node_->IsActiveInScene() && !dying_; };
    if (isAwake() && !std::exchange(created_, true)) Log::Guard([this] { OnCreate(); });

    if (running_ == (isAwake() && enabled_)) return;
    running_ = !running_;
    if (running_) {
        Lifecycle::Enlist(*this);
        Log::Guard([this] { OnEnable(); });
    } else {
        Lifecycle::Dismiss(*this);
        Log::Guard([this] { OnDisable(); });
    }
}

void Component::AnnounceDestruction() {
    if (std::exchange(dying_, true)) return;
    // With `dying_` already set, this can only switch the component off, so `OnDisable` comes
    // before `OnDestroy`.
    Refresh();
    if (created_) Log::Guard([this] { OnDestroy(); });
}

}  // namespace overture::engine
