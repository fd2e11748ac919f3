/*
 * Turns mouse actions into pointer inputs, posting each and stepping the game once so that a frame
 * has run before the call returns. The waiting methods instead step until the screen shows a text
 * or a pressable label, and report what was visible if that fails.
 */
#include "support/User.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "engine/base/Error.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScreenQuery.h"

namespace overture::test {

using enum engine::PointerInput::Action;

Vec2 User::CenterOf(const Node& node) {
    return {node.Get<LayoutRect>()->WorldBounds().Center()};
}

bool User::Sees(std::string_view text) {
    return std::ranges::any_of(engine::VisibleTexts(),
                               [&](const std::string& seen) { return seen.find(text) != std::string::npos; });
}

void User::WaitFor(std::string_view text) {
    WaitUntil(text, [&] { return Sees(text); });
}

void User::Click(std::string_view label) {
    WaitUntil(label, [&] { return engine::FindPressable(label).has_value(); });
    Click(*engine::FindPressable(label));
}

void User::Click(Vec2 point) {
    Press(point);
    Release();
}

void User::MoveTo(Vec2 point) {
    Do({Move, point});
}

void User::Press(Vec2 point) {
    Do({Down, point});
}

void User::Release() {
    // Takes the position from the input system, so it follows the last move, whoever made it.
    Do({Up, Input::PointerPosition()});
}

void User::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    // Starts at 1 because the press already stands at the first point: from 0 to 100 in 10 frames
    // moves to 10, 20 and so on up to 100.
    for (int frame = 1; frame <= frames; ++frame)
        MoveTo(from + (to - from) * (static_cast<float>(frame) / frames));
    Release();
}

void User::Wheel(Vec2 point, Vec2 notches) {
    Do({.action = engine::PointerInput::Action::Wheel, .position = point, .wheel = notches});
}

void User::Do(const engine::PointerInput& input) {
    Input::Post(input);
    game_.Step();
}

void User::WaitUntil(std::string_view wanted, const std::function<bool()>& condition) {
    // What has only just been added has not been laid out yet.
    game_.Step();
    try {
        game_.StepUntil(condition);
    } catch (const std::exception& failure) {
        throw Error("waiting for \"{}\": {}; visible: {}", wanted, failure.what(), engine::VisibleTexts());
    }
}

}  // namespace overture::test
