/*
 * Tests three controls that turn pointer input into events of their own: a button that switches
 * developer mode after a run of quick taps, a detector that repeats while a press is held, and a
 * listener that reports the phases of a gesture. The tests press inside one shared area, step the
 * game by known times, and record what is reported, so that both order and number of events can be
 * compared.
 */
#include "engine/task/CompletionSource.h"
#include "engine/ui/TestCanvas.h"
#include "launcher/DeveloperModeSettings.h"
#include "launcher/controls/DebbugerButton.h"
#include "launcher/controls/EventTriggerListener.h"
#include "launcher/controls/LongPressDetector.h"

namespace overture {
namespace {

using test::Box;
using testing::ElementsAre;

constexpr Rect kArea{100, 100, 200, 200};
constexpr Vec2 kInside{150, 150}, kOutside{500, 500};

class DeveloperSwitch : public testing::Test, protected test::TestCanvas {
protected:
    void SetUp() override {
        game.WriteResource("game-manifest.json", R"({"develop.default": "false"})");
        Show(Box("Switch", kArea, R"({"type": "DebbugerButton"})"));
        Button().statusChanged = [this] { ++changes; };
    }

    DebbugerButton& Button() const { return At<DebbugerButton>("Switch"); }

    // The input is posted first and handled in the step that follows, after the clock has moved
    // on. The gap therefore lies before its tap, not after it.
    void Tap(int times, float gap = 0.25f) {
        for (int i = 0; i < times; ++i) {
            Input::Post({.action = engine::PointerInput::Action::Down, .position = kInside});
            Input::Post({.action = engine::PointerInput::Action::Up, .position = kInside});
            game.Step(1, gap);
        }
    }

    int changes = 0;
};

TEST_F(DeveloperSwitch, FifteenQuickPressesToggleTheMode) {
    Tap(14);
    Tap(1, 0.5f);
    // The late tap counts as the first of a new series, so these 13 bring it to 14, one short of
    // the toggle.
    Tap(13);
    EXPECT_EQ(changes, 0) << "a gap of half a second starts a new series";
    Tap(1);
    EXPECT_TRUE(DeveloperModeSettings::IsDevelopmentMode());

    // Turning the mode off must not ask, so this handler throws if it is called at all.
    Button().requestOpenDeveloperAsync = []() -> Task<bool> { throw Error("asked before turning off"); };
    Tap(14);
    EXPECT_EQ(changes, 1);
    Tap(1);
    EXPECT_FALSE(DeveloperModeSettings::IsDevelopmentMode());
    EXPECT_EQ(changes, 2);
}

TEST_F(DeveloperSwitch, TurningOnWaitsForTheConfirmation) {
    std::vector<CompletionSource<bool>> questions;
    Button().requestOpenDeveloperAsync = [&] { return questions.emplace_back().GetTask(); };
    Tap(45);
    // 45 taps are three series of 15, and each asks its own question without waiting for an
    // earlier answer.
    ASSERT_EQ(questions.size(), 3u);

    questions[0].Complete(false);
    questions[1].Fail(Error("no answer"));
    EXPECT_FALSE(DeveloperModeSettings::IsDevelopmentMode());
    EXPECT_EQ(game.Logged().Count("no answer"), 1);

    page->DestroyNow();
    game.Step();
    // The button is gone by now. A late yes still turns the mode on, but no change is reported
    // through the button.
    questions[2].Complete(true);
    EXPECT_TRUE(DeveloperModeSettings::IsDevelopmentMode());
    EXPECT_EQ(changes, 0);
}

TEST(LongPress, RepeatsAfterTheDelayUntilThePointerGoes) {
    test::TestCanvas screen;
    screen.Show(Box("Key", kArea, R"({"type": "LongPressDetector", "delay": 0.5, "minInterval": 0.2})"));
    auto& detector = screen.At<LongPressDetector>("Key");
    std::string events;
    detector.onPressDown.Connect([&] { events += 'v'; });
    detector.onLongPress.Connect([&] { events += 'L'; });
    detector.onPressUp.Connect([&] { events += '^'; });
    const auto hold = [&](int eighths) {
        for (int i = 0; i < eighths; ++i) {
            events += '.';
            screen.game.Step(1, 0.125f);
        }
    };

    screen.user.Press(kInside);
    hold(8);
    screen.user.Release();
    hold(2);
    // A frame lasts 0.125 seconds. Four of them reach the delay of 0.5, and the interval of 0.2 is
    // only passed after two more, at 0.25, so the repeats come at 0.5, 0.75 and 1 second.
    EXPECT_EQ(std::exchange(events, {}), "v....L..L..L^..");

    detector.delay = 0;
    screen.user.Press(kInside);
    screen.user.MoveTo(kOutside);
    hold(4);
    // Leaving the area ends the repeats without reporting a release, although the pointer is still
    // down.
    EXPECT_EQ(events, "vL....");
}

TEST(EventTriggerListener, ReportsTheEventsOfAGestureInOrder) {
    test::TestCanvas screen;
    const Ref<Node> node = screen.Show(Box("Card", kArea)).Find("Card");
    EventTriggerListener& listener = EventTriggerListener::Get(node);
    std::vector<std::string> events;
    const auto note = [&](auto& signal, const char* name) {
        signal.Connect([&events, name](const auto&) { events.emplace_back(name); });
    };
    note(listener.onEnter, "enter");
    note(listener.onSelect, "select");
    note(listener.onDown, "down");
    note(listener.onInitializePotentialDrag, "potential");
    note(listener.onBeginDrag, "begin");
    note(listener.onDrag, "drag");
    note(listener.onExit, "exit");
    note(listener.onUp, "up");
    note(listener.onEndDrag, "end");
    note(listener.onClick, "click");

    screen.user.Press(kInside);
    screen.user.MoveTo(kOutside);
    screen.user.Release();
    EXPECT_THAT(std::exchange(events, {}),
                ElementsAre("enter", "select", "down", "potential", "exit", "begin", "drag", "up", "end"));

    // Connected only now because it fires in each frame while the node is selected, which would
    // have mixed it into the gesture above. The node stays selected after the release.
    note(listener.onUpdateSelect, "selected");
    screen.game.Step(2);
    EXPECT_THAT(events, ElementsAre("selected", "selected"));
}

TEST(EventTriggerListener, AClickReportsTheNodeAndThenTheValue) {
    test::TestCanvas screen;
    const Ref<Node> node = screen.Show(Box("Card", kArea)).Find("Card");
    std::vector<std::string> events;
    EventTriggerListener::Get(node).onClick.Connect([&](Node& clicked) { events.push_back(clicked.Name()); });
    EventTriggerListener::Add(node, 3).onClickInt.Connect(
        [&](int value) { events.push_back(std::to_string(value)); });
    screen.user.Click(kInside);
    EXPECT_THAT(events, ElementsAre("Card", "3"));

    // Handlers run in the order they were connected, and onClick comes before onClickInt. So the
    // name is still noted, but the exception keeps the value from being reported.
    EventTriggerListener::Get(node).onClick.Connect([](Node&) { throw Error("stops here"); });
    screen.user.Click(kInside);
    EXPECT_THAT(events, ElementsAre("Card", "3", "Card"));
    EXPECT_THROW(EventTriggerListener::Get(nullptr), NullValueError);
}

}  // namespace
}  // namespace overture
