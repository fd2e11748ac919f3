#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Listeners.h"

namespace overture::engine {

/// One thing that the mouse or a finger did.
struct PointerInput {
    enum class Action {
        Move,
        Down,
        Up,
        Wheel,
        Lost,  ///< The pointer has left the screen. What it holds is let go without a click.
    };

    Action action = Action::Move;
    /// In the screen's pixels, from its lower left corner.
    Vec2 position{0};
    PointerId pointer = kMouse;
    PointerButton button = PointerButton::Left;
    Vec2 wheel{0};
};

/// Turns what the user does into the events of Listeners.h. Needs no graphics device. Main thread only.
class Input {
public:
    /// Queues input for the next frame. The window's own events come this way too.
    static void Post(const PointerInput& input);
    static void Post(Key key);

    /// Where the pointer that acted last is, in the screen's pixels.
    static Vec2 PointerPosition();

    /// While it is off, a finger that comes down beside another is ignored. At first it is on.
    static bool IsMultiTouch();
    static void SetMultiTouch(bool on);

    static Ref<Node> Selected();
    /// Tells the old node and then the new one, which may be absent.
    static void Select(Ref<Node> node);

    /// For the frame loop: delivers what was posted, in order.
    static void Dispatch();
};

}  // namespace overture::engine

namespace overture {
using engine::Input;
}
