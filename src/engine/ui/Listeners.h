#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

// A component hears of input by deriving from these as well.
//
// An event starts at the frontmost node under the pointer, and rises to the nearest node that has a running
// listener of its kind. All such listeners of that node hear it, and no other node does. What a listener
// throws is logged. A press or a drag that has begun is heard to its end even if the node is switched off,
// but not by a listener that has itself been disabled or destroyed.

namespace overture::engine {

/// A finger counts as the left button.
enum class PointerButton { Left, Right, Middle };

/// Tells pointers apart. Fingers have numbers from 0 on.
using PointerId = std::int64_t;
inline constexpr PointerId kMouse = -1;

/// Points are in the screen's pixels, from its lower left corner; see `ScreenToLocal`.
struct PointerEvent {
    PointerId pointer = kMouse;
    PointerButton button = PointerButton::Left;
    Vec2 position{0};
    /// Where the button went down.
    Vec2 pressPosition{0};
    /// Notches of the wheel: to the right, and away from the user.
    Vec2 wheel{0};
};

/// Unlike the other events, these reach the node under the pointer and every node above it.
class HoverListener {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~HoverListener() = default;
};

class PressListener {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// The press is over, wherever the pointer is: it was released, or another node began to drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Follows `OnPointerUp` when the pointer was released over the node that it pressed.
    virtual void OnClick(const PointerEvent&) {}

protected:
    ~PressListener() = default;
};

class DragListener {
public:
    /// How many pixels a press must move to become a drag.
    virtual float DragThreshold() const { return 10; }

    /// A press that may become a drag.
    virtual void OnDragPossible(const PointerEvent&) {}
    virtual void OnDragBegin(const PointerEvent&) {}
    /// At every move, the first included.
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}

protected:
    ~DragListener() = default;
};

class DropListener {
public:
    /// A drag has been released over the node.
    virtual void OnDrop(const PointerEvent&) = 0;

protected:
    ~DropListener() = default;
};

class WheelListener {
public:
    /// While this is false, the wheel's events rise past the listener.
    virtual bool TakesWheel() const { return true; }
    virtual void OnWheel(const PointerEvent&) = 0;

protected:
    ~WheelListener() = default;
};

/// The keys that the selected node hears.
enum class Key { Left, Right, Up, Down, Submit, Cancel };

/// A press selects the node that it rises to, or nothing.
class SelectionListener {
public:
    virtual void OnSelect() {}
    /// In every frame that finds the node selected.
    virtual void OnSelectedUpdate() {}
    virtual void OnDeselect() {}
    virtual void OnKey(Key) {}

protected:
    ~SelectionListener() = default;
};

}  // namespace overture::engine

namespace overture {
using engine::PointerButton, engine::PointerEvent;
}
