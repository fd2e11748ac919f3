/*
 * Checks which node a pointer, wheel or key event reaches and in what order its listeners hear of
 * it. Most tests show a page of nested boxes whose relays write "NAME Event" to the receiver on
 * the page, then act as a user and compare the list from `TakeCalls`. That call also empties the
 * list, so each expectation covers just what happened since the one before. The last test pushes
 * SDL events instead, which also covers the conversion of window coordinates.
 */
#include <SDL.h>
#include <glm/gtc/quaternion.hpp>

#include "TestCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventRelay.h"
#include "support/Pixels.h"

namespace overture::test {
namespace {

using namespace engine;
using enum PointerInput::Action;
using testing::ElementsAre;

/// A relay that reports these events to the page's receiver as "NAME Event".
std::string Relay(std::string_view name, std::initializer_list<std::string_view> events) {
    // Each entry ends in a comma, and `Listed` cuts the last one off. Relay("a", {"Click"}) thus
    // gives one entry with the argument "a Click".
    std::string entries;
    for (const std::string_view event : events) {
        entries += fmt::format(
            R"({{"event": "{1}", "call": {{"target": ".", "method": "OnButton", "argument": "{0} {1}"}}}},)",
            name, event);
    }
    return fmt::format(R"({{"type": "EventRelay", "entries": [{}]}})", Listed(entries));
}

// Leaves out DragPossible, Drag, Enter, Exit and Wheel, so lists expected from it stay free of
// them even where they occur.
std::string PressRelay(std::string_view name) {
    return Relay(name, {"Down", "Up", "Click", "DragBegin", "DragEnd", "Drop"});
}

// Takes the pointer but listens to nothing, so a press on it has to rise to an ancestor.
constexpr std::string_view kBlocker = R"({"type": "Image"})";

// GoogleTest builds a new fixture for each test, so pages, calls and held pointers start afresh.
class Pointers : public testing::Test, public TestCanvas {};

TEST_F(Pointers, HitTheFrontmostThingThatIsReallyThere) {
    // "Back" covers the whole canvas and comes first, so it lies behind the rest and answers
    // wherever nothing in front takes the pointer.
    Show(Box("Back", {0, 0, 640, 1136}, kBlocker) +
         Box("Clear", {0, 0, 100, 100}, R"({"type": "Image", "color": "#00000000"})") +
         Box("Text", {100, 0, 100, 100}, R"({"type": "Text", "content": "words"})") +
         Box("Listener", {200, 0, 100, 100}, R"({"type": "Button"})") +
         Box("Off", {300, 0, 100, 100}, R"({"type": "Image", "enabled": false})") +
         Box("Ghost", {0, 100, 100, 100}, R"({"type": "OpacityGroup", "takesPointer": false})",
             Box("In", {0, 0, 100, 100}, kBlocker)) +
         Box("Faded", {100, 100, 100, 100}, R"({"type": "OpacityGroup", "opacity": 0}, {"type": "Image"})") +
         Box("Clip", {200, 100, 100, 100}, R"({"type": "Clip"})", Box("Wide", {0, 0, 200, 100}, kBlocker)) +
         Box("Turned", {300, 500, 100, 100}, kBlocker) + Box("Flat", {0, 800, 100, 100}, kBlocker));
    // The pivot is the lower left corner, so the square turns about (300, 500) and its far corner
    // rises to about (300, 641).
    page->Find("Turned")->SetLocalRotation(Quat(Vec3(0, 0, glm::radians(45.0f))));
    // Without height the box has no area left to hit, not even at y = 800, where it lies.
    page->Find("Flat")->SetLocalScale({1, 0, 1});

    // (300, 630) is above the upright box but inside the turned one, and (360, 510) is the
    // reverse. "Wide" reaches to x = 400, but its parent clips it at 300, so (250, 150) hits it
    // and (350, 150) does not. A fully transparent image still counts, unlike one in a group of
    // opacity 0.
    const std::pair<Vec2, std::string_view> cases[] = {
        {{50, 50}, "Clear"},    {{110, 90}, "Back"},  {{250, 50}, "Listener"}, {{350, 50}, "Back"},
        {{50, 150}, "Back"},    {{150, 150}, "Back"}, {{250, 150}, "Wide"},    {{350, 150}, "Back"},
        {{300, 630}, "Turned"}, {{360, 510}, "Back"}, {{50, 800}, "Back"},
    };
    for (const auto& [point, name] : cases)
        EXPECT_EQ(NodeAt(point)->Name(), name) << point.x << ", " << point.y;
    // Left of the canvas even "Back" is missed, and the result is empty.
    EXPECT_FALSE(NodeAt({-1, 50}));
}

TEST_F(Pointers, PressRisesToTheNearestListenerAndClicksOnlyThere) {
    Show(
        Box("Outer", {0, 0, 400, 400}, PressRelay("outer"),
            Box("Inner", {0, 0, 200, 200}, PressRelay("inner"), Box("Picture", {0, 0, 100, 100}, kBlocker))));
    // The press starts on "Picture" and ends at x = 104, beyond its edge but still within "Inner".
    // What counts for the click is the listener, not the node that was hit, and five units are too
    // few for a drag.
    user.Press({99, 50});
    user.MoveTo({104, 50});
    user.Release();
    EXPECT_THAT(TakeCalls(), ElementsAre("inner Down", "inner Up", "inner Click"));

    // Released outside "Inner", so there is no click. Up and DragEnd stay with the node that was
    // pressed, while Drop goes to the one under the pointer, between the two.
    user.Drag({50, 50}, {300, 300});
    EXPECT_THAT(TakeCalls(),
                ElementsAre("inner Down", "inner DragBegin", "inner Up", "outer Drop", "inner DragEnd"));
    EXPECT_EQ(Input::PointerPosition(), Vec2(300, 300));
}

TEST_F(Pointers, DragOfAParentEndsThePressOfAButton) {
    Show(Box("List", {0, 0, 400, 400}, Relay("list", {"DragPossible", "DragBegin", "Drag", "DragEnd"}),
             Box("Button", {0, 0, 400, 400},
                 R"({"type": "Button", "onClick": {"target": ".", "method": "Ping"}})")));
    // Nine units are still a click, so the button pings and the list hears only that a drag was
    // possible.
    user.Drag({50, 50}, {50, 59}, 3);
    EXPECT_THAT(TakeCalls(), ElementsAre("list DragPossible", "ping"));
    // Eighteen units start the drag of the list, which takes the press from the button: no "ping"
    // follows.
    user.Drag({50, 50}, {50, 68}, 3);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("list DragPossible", "list DragBegin", "list Drag", "list Drag", "list DragEnd"));
}

TEST_F(Pointers, WhatIsHeldIsAlwaysLetGo) {
    Show(Box("Item", {0, 0, 400, 400}, PressRelay("item")));
    const auto beginDrag = [&] {
        user.Press({50, 50});
        user.MoveTo({90, 50});
        EXPECT_THAT(TakeCalls(), ElementsAre("item Down", "item DragBegin"));
    };

    beginDrag();
    // A lost pointer ends the press and the drag, but gives neither Click nor Drop.
    user.Do({Lost});
    EXPECT_THAT(TakeCalls(), ElementsAre("item Up", "item DragEnd"));

    beginDrag();
    // A new press while the old one is held first closes the old one, then counts as a full click
    // of its own.
    user.Click(Vec2(90, 50));
    EXPECT_THAT(TakeCalls(), ElementsAre("item Up", "item DragEnd", "item Down", "item Up", "item Click"));

    beginDrag();
    // The node that was pressed still hears Up and DragEnd, although it is inactive by the time of
    // the release.
    page->Find("Item")->SetActive(false);
    user.Release();
    EXPECT_THAT(TakeCalls(), ElementsAre("item Up", "item DragEnd"));
}

TEST_F(Pointers, HoverCoversAncestorsAndFollowsWhatMoves) {
    Show(Box("Outer", {0, 0, 400, 400}, Relay("outer", {"Enter", "Exit"}),
             Box("Inner", {0, 0, 100, 100}, Relay("inner", {"Enter", "Exit"}))));
    user.MoveTo({50, 50});
    EXPECT_THAT(TakeCalls(), ElementsAre("inner Enter", "outer Enter"));
    // Only "Inner" is left here. "Outer" still covers the point, so it hears nothing.
    user.MoveTo({250, 50});
    EXPECT_THAT(TakeCalls(), ElementsAre("inner Exit"));

    // The box now spans x from 200 to 300 and so comes to lie under the resting pointer at 250. A
    // step alone must notice that.
    At<LayoutRect>("Outer/Inner").SetAnchoredPosition({200, 0});
    game.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("inner Enter"));
    user.Do({Lost});
    game.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("inner Exit", "outer Exit"));
}

TEST_F(Pointers, SelectedNodeHearsFramesAndKeys) {
    // The first element is spelled out because it alone gives `auto` the type of the list; the
    // braced ones take no part in the deduction.
    const auto events = {
        std::string_view("Select"), {"SelectedUpdate"}, {"Deselect"}, {"Move"}, {"Submit"}, {"Cancel"}};
    Show(Box("A", {0, 0, 100, 100}, Relay("a", events)) +
         Box("B", {100, 0, 100, 100}, Relay("b", {"Select", "Deselect"})));
    user.Click(Vec2(50, 50));
    EXPECT_THAT(TakeCalls(), ElementsAre("a Select", "a SelectedUpdate", "a SelectedUpdate"));

    // Posted before the click, so "A" must hear all three keys before the selection passes to "B".
    for (const Key key : {Key::Left, Key::Submit, Key::Cancel}) Input::Post(key);
    user.Click(Vec2(150, 50));
    EXPECT_THAT(TakeCalls(), ElementsAre("a Move", "a Submit", "a Cancel", "a Deselect", "b Select"));
    // A click on empty canvas selects nothing, which also deselects "B".
    user.Click(Vec2(500, 500));
    EXPECT_THAT(TakeCalls(), ElementsAre("b Deselect"));
    EXPECT_FALSE(Input::Selected());
}

TEST_F(Pointers, WheelRisesPastARelayThatDoesNotAskForIt) {
    Show(Box("List", {0, 0, 400, 400}, Relay("list", {"Wheel"}),
             Box("Row", {0, 0, 100, 100}, PressRelay("row"))));
    user.Wheel({50, 50}, {0, 1});
    EXPECT_THAT(TakeCalls(), ElementsAre("list Wheel"));
}

TEST_F(Pointers, SecondFingerCountsOnlyWithMultiTouch) {
    Show(Box("A", {0, 0, 100, 100}, Relay("a", {"Click", "Exit"})) +
         Box("B", {100, 0, 100, 100}, Relay("b", {"Click"})));
    const auto pressBoth = [&] {
        // Finger 8 goes down while finger 7 is held, and moves after 7 is up. With multi-touch off
        // it stays ignored even then, so the position remains (50, 50).
        user.Do({Down, {50, 50}, 7});
        user.Do({Down, {150, 50}, 8});
        user.Do({Up, {50, 50}, 7});
        user.Do({Move, {151, 50}, 8});
        user.Do({Up, {151, 50}, 8});
        return TakeCalls();
    };
    EXPECT_THAT(pressBoth(), ElementsAre("a Click", "a Exit", "b Click"));
    Input::SetMultiTouch(false);
    EXPECT_THAT(pressBoth(), ElementsAre("a Click", "a Exit"));
    EXPECT_EQ(Input::PointerPosition(), Vec2(50, 50));
}

TEST_F(Pointers, ListenerMayFailOrDestroyItsPage) {
    Show("");
    int clicks = 0;
    // All three buttons sit on the page itself. An error in one listener is logged and must not
    // keep the next button from its click.
    page->Add<Button>()->clicked.Connect([] { throw Error("out of order"); });
    page->Add<Button>()->clicked.Connect([&] {
        ++clicks;
        page->DestroyNow();
    });
    // Must not run, since its button went with the page just before; otherwise `clicks` would be
    // 2.
    page->Add<Button>()->clicked.Connect([&] { ++clicks; });

    // The second pair finds no page any more, so neither the count nor the error may appear twice.
    for (const auto action : {Down, Up, Down, Up}) Input::Post({action, {50, 50}});
    game.Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(game.Logged().Errors(), ElementsAre(testing::HasSubstr("out of order")));
}

TEST(WindowInput, MouseFingersWheelAndKeysBecomeEvents) {
    TestCanvas ui(DisplayMode::Headless);
    ui.Show(Box("Corner", {0, 1036, 100, 100}, Relay("corner", {"Click", "Wheel", "Cancel", "Exit"})));
    const auto send = [&](std::initializer_list<SDL_Event> events) {
        // Copied because `SDL_PushEvent` wants a pointer to a mutable event, and the elements of
        // the list are const.
        for (SDL_Event event : events) SDL_PushEvent(&event);
        ui.game.Step();
        return ui.TakeCalls();
    };
    const auto mouse = [](Uint32 type, Uint32 which = 0) {
        return SDL_Event{
            .button = {.type = type, .which = which, .button = SDL_BUTTON_LEFT, .x = 10, .y = 20}};
    };
    // SDL gives touches as fractions of the window: 0.1 * 640 = 64 across and 0.05 * 1136 = 56.8
    // down, which is inside "Corner".
    const auto finger = [](Uint32 type) {
        return SDL_Event{.tfinger = {.type = type, .fingerId = 3, .x = 0.1f, .y = 0.05f}};
    };

    EXPECT_THAT(send({mouse(SDL_MOUSEBUTTONDOWN), mouse(SDL_MOUSEBUTTONUP)}), ElementsAre("corner Click"));
    // SDL counts y from the top, the canvas from the bottom, and the pointer sits in the middle of
    // its pixel: 1136 - 20 - 0.5 = 1115.5.
    EXPECT_EQ(Input::PointerPosition(), Vec2(10.5f, 1115.5f));
    // The repeated Escape adds no second Cancel, and leaving the window ends the hover.
    EXPECT_THAT(send({{.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = 1, .mouseX = 10, .mouseY = 20}},
                      {.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}},
                      {.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.sym = SDLK_ESCAPE}}},
                      {.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_LEAVE}}}),
                ElementsAre("corner Wheel", "corner Cancel", "corner Exit"));

    // A finger comes with a made-up mouse, and must still click only once.
    EXPECT_THAT(send({mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID), finger(SDL_FINGERDOWN),
                      mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP)}),
                ElementsAre("corner Click", "corner Exit"));
}

}  // namespace
}  // namespace overture::test
