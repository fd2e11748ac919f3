#pragma once

#include <array>
#include <vector>

#include "engine/ui/Input.h"

namespace overture::engine {

/// Follows the mouse or one finger, and tells the listeners what it hovers over, presses and drags.
class Pointer {
public:
    /// Brings it onto the screen. One that has left can be used again, for any id.
    void Arrive(PointerId id);
    bool IsPresent() const { return present_; }
    PointerId Id() const { return id_; }

    void Apply(const PointerInput& input);
    /// Looks again at what is under it, which may have moved while the pointer has not.
    void UpdateHover();

private:
    /// What one button holds.
    struct Hold {
        PointerButton button = PointerButton::Left;
        Vec2 origin{0};
        Ref<Node> pressed, dragged;
        bool dragging = false;
    };

    void MoveTo(Vec2 position);
    void Hover(const Ref<Node>& node);
    void Press(PointerButton button);
    void Drag(Hold& hold);
    void Release(PointerButton button);
    void Turn(Vec2 notches) const;
    void Leave();

    Ref<Node> Hovered() const { return hovered_.empty() ? nullptr : hovered_.front(); }
    Hold& HoldOf(PointerButton button) { return holds_[static_cast<std::size_t>(button)]; }
    PointerEvent EventOf(const Hold& hold) const { return {id_, hold.button, position_, hold.origin}; }

    PointerId id_ = kMouse;
    bool present_ = false;
    Vec2 position_{0};
    std::array<Hold, 3> holds_;
    /// The node under the pointer and all above it, now and before the last change.
    std::vector<Ref<Node>> hovered_, hoveredBefore_;
};

}  // namespace overture::engine
