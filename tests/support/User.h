#pragma once

#include <string_view>

#include "engine/ui/Input.h"
#include "support/TestGame.h"

namespace overture::test {

/// Works the mouse of a test's game, through the path that the window's events take. Every action steps at
/// least one frame. Points are in the screen's pixels, from its lower left corner.
class User {
public:
    explicit User(TestGame& game) : game_(game) {}

    /// The middle of a node's layout rectangle.
    static Vec2 CenterOf(const Node& node);
    /// Whether a visible text contains this one.
    static bool Sees(std::string_view text);

    /// Steps until a visible text contains this one.
    void WaitFor(std::string_view text);
    /// Steps until something with exactly this label can be pressed, and clicks it.
    void Click(std::string_view label);
    void Click(Vec2 point);

    void MoveTo(Vec2 point);
    void Press(Vec2 point);
    /// Where the pointer is.
    void Release();
    /// Presses, moves evenly over so many frames and releases in the next, so that a list is flung.
    void Drag(Vec2 from, Vec2 to, int frames = 10);
    /// A positive y turns the wheel away from the user, which goes towards the top of a list.
    void Wheel(Vec2 point, Vec2 notches);

    /// Any other input, such as a finger's.
    void Do(const engine::PointerInput& input);

private:
    void WaitUntil(std::string_view wanted, const std::function<bool()>& condition);

    TestGame& game_;
};

}  // namespace overture::test
