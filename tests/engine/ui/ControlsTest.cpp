/*
 * Drives buttons, toggles, sliders, drop-downs and scroll areas as a player would, with simulated
 * pointer input on a page built from template text. The helpers compose that text, Show puts it on
 * the canvas, and the tests then read back positions, visible texts and recorded calls. Heights
 * run upwards from the bottom of the page, so a larger y is higher up. The fixture also fails a
 * test that leaves an error in the log.
 */
#include "TestCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Groups.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/Allocations.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// The content goes into the JSON as it is, so a quote or a backslash in it would break the
// template.
std::string Label(std::string_view content, Rect area = {0, 0, 200, 60}) {
    return Box("Label", area, fmt::format(R"({{"type": "Text", "content": "{}"}})", content));
}

// The label serves as the node's name, as the argument of the call and as the text shown, so a
// test can use one string to find, click and expect. The text's default area matches the 200 by 60
// buttons used here.
std::string LabelledButton(std::string_view label, Rect area) {
    return Box(
        label, area,
        fmt::format(
            R"({{"type": "Button", "onClick": {{"target": ".", "method": "OnButton", "argument": "{}"}}}})",
            label),
        Label(label));
}

/// 400 high, over a content of 1400 with a button at each end.
std::string List() {
    // The content reaches from -1000 to 400 within the list, so the two tops meet. "First", at
    // 1340 to 1400 in the content, therefore shows at the start, while "Last", at 0, lies 1000
    // below the list's lower edge.
    return Box("List", {0, 100, 400, 400},
               R"({"type": "ScrollArea", "content": "List/Content", "scrollBar": "Bar"})",
               Box("Content", {0, -1000, 400, 1400}, "",
                   LabelledButton("First", {0, 1340, 200, 60}) + LabelledButton("Last", {0, 0, 200, 60}))) +
           Box("Bar", {400, 100, 20, 400}, R"({"type": "ScrollBar", "handle": "Bar/Handle"})",
               Box("Handle", {0, 0, 20, 0}));
}

class Controls : public testing::Test, public TestCanvas {
protected:
    // Runs before the base classes are destroyed, so the game and its log can still be read.
    ~Controls() override { EXPECT_THAT(game.Logged().Errors(), IsEmpty()); }

    // The height decides where the list has room to open: below the control when y is 900, above
    // it when y is 10.
    DropDown& ShowDropDown(float y, int optionCount) {
        Show(
            Box("Choice", {20, y, 200, 60}, R"({"type": "DropDown", "caption": "Choice/Label"})", Label("")) +
            LabelledButton("Behind", {400, 500, 200, 60}));
        std::vector<std::string> options;
        while (std::ssize(options) < optionCount) options.push_back(fmt::format("Option {}", options.size()));
        At<DropDown>("Choice").SetOptions(options);
        return At<DropDown>("Choice");
    }
};

TEST_F(Controls, ButtonCallsItsOwnCopyOfThePage) {
    const Ref<Node> original = Show(LabelledButton("Yes", {0, 0, 200, 60}));
    // From here on, names are looked up in the copy. Its "." target must mean the copied node, or
    // the call would be recorded by the original.
    page = original->Copy(canvas);
    user.Click("Yes");
    EXPECT_THAT(TakeCalls(), ElementsAre("Yes"));
    EXPECT_THAT(original->Get<Receiver>()->calls, IsEmpty());

    for (const auto action : {PointerInput::Action::Down, PointerInput::Action::Up}) {
        user.Do({action, CenterOf("Yes"), kMouse, PointerButton::Right});
    }
    At<Button>("Yes").SetInteractable(false);
    // Clicked by position, as a disabled button can no longer be found by its label.
    user.Click(CenterOf("Yes"));
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_FALSE(FindPressable("Yes"));
}

TEST_F(Controls, FaultyTemplateIsRefusedWhenItIsLoaded) {
    // Each case pairs a faulty component with a part of the message it must cause. In the last one
    // both keys lie at time 1, so equal times are refused just like falling ones.
    const std::pair<std::string_view, std::string> cases[] = {
        {R"({"type": "Button", "onClick": {"target": ".", "method": "OnButon"}})", "OnButon"},
        {R"({"type": "Button", "onClick": {"target": ".", "method": "Count"}})", "one text or nothing"},
        {R"({"type": "Button", "onClick": {"method": "Ping"}})", "no target"},
        {R"({"type": "DropDown"})", "caption"},
        {R"({"type": "ScrollArea"})", "content"},
        {R"({"type": "Slider", "min": 1})", "below its max"},
        {R"({"type": "Canvas", "referenceSize": [0, 10]})", "referenceSize"},
        {R"({"type": "FlagAnimator", "tracks": [{"target": ".", "curve": {"keys": [[1, 0]]}}]})",
         "OpacityGroup"},
        {R"({"type": "FlagAnimator", "tracks": [{"curve": {"keys": [[1, 0], [1, 1]]}}]})", "must rise"},
    };
    for (const auto& [component, reason] : cases) {
        const auto show = [&] { Show(Box("Faulty", {}, component)); };
        EXPECT_THAT(show, testing::AllOf(Fails(reason), Fails(".template")));
    }
}

TEST_F(Controls, QueriesSeeOnlyWhatAPlayerCould) {
    Show(LabelledButton("Open", {0, 0, 200, 60}) + LabelledButton("Covered", {0, 100, 200, 60}) +
         LabelledButton("Inactive", {0, 200, 200, 60}) + LabelledButton("Outside", {700, 0, 200, 60}) +
         Box("Faded", {0, 300, 0, 0}, R"({"type": "OpacityGroup", "opacity": 0})", Label("Faded")) +
         Box("Cover", {0, 100, 200, 60}, R"({"type": "Image"})", Label("")) +
         Label("Plain", {0, 400, 200, 60}));
    page->Find("Inactive")->SetActive(false);

    // "Covered" still counts as a visible text although an image lies over it. What covers a
    // button matters for pressing it, as the loop below shows.
    EXPECT_THAT(VisibleTexts(), ElementsAre("Open", "Covered", "Plain"));
    EXPECT_EQ(FindPressable("Open"), Vec2(100, 30));
    for (const char* label : {"Ope", "open", "Covered", "Inactive", "Outside", "Plain", ""}) {
        EXPECT_FALSE(FindPressable(label)) << label;
    }
}

TEST_F(Controls, ToggleFlipsShowsItsMarkAndReportsChangesOnly) {
    Show(Label("Music", {100, 0, 200, 60}) +
         Box("Toggle", {0, 0, 60, 60}, R"({"type": "Toggle", "mark": "Toggle/Mark", "label": "Label"})",
             Box("Mark", {})));
    std::vector<bool> changes;
    At<Toggle>("Toggle").changed.Connect([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(page->Find("Toggle/Mark")->IsActive());

    user.Click("Music");
    EXPECT_TRUE(page->Find("Toggle/Mark")->IsActive());
    // The toggle is already on after the first click, so this call must not be reported. The
    // second click then gives the false.
    At<Toggle>("Toggle").SetOn(true);
    user.Click("Music");
    EXPECT_THAT(changes, ElementsAre(true, false));
}

TEST_F(Controls, SliderFollowsThePointerButAProgressBarDoesNot) {
    Show(Box("Slider", {100, 0, 400, 40},
             R"({"type": "Slider", "min": 10, "max": 30, "handle": "Slider/Handle"})", Box("Handle", {})) +
         Box("Progress", {100, 100, 400, 40}, R"({"type": "Slider", "fill": "Progress/Fill"})",
             Box("Fill", {0, 0, 0, 40})));
    Slider& slider = At<Slider>("Slider");
    // x 200 is 100 of 400 along the slider, a quarter of the way from 10 to 30, hence 15. At 202
    // it is 0.255 of the way, hence 15.1, even with the pointer far above the control.
    user.Press({200, 20});
    EXPECT_FLOAT_EQ(slider.GetValue(), 15);
    user.MoveTo({202, 900});
    EXPECT_FLOAT_EQ(slider.GetValue(), 15.1f);
    EXPECT_NEAR(CenterOf("Slider/Handle").x, 202, 0.01f);
    // Past the right end at x 500, so the value stops at the maximum.
    user.MoveTo({639, 20});
    user.Release();
    EXPECT_EQ(slider.GetValue(), 30);
    // NaN compares false with both limits and could slip through a plain clamp; it must end at the
    // minimum.
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(slider.GetValue(), 10);

    At<Slider>("Progress").SetValue(0.25f);
    // On a slider that took input this click would set 0.875 and make the fill 350 wide. It has to
    // stay at 100.
    user.Click(Vec2(450, 120));
    EXPECT_EQ(BoxOf("Progress/Fill"), (Rect{100, 100, 100, 40}));
}

TEST_F(Controls, DropDownOpensOverAllElseAndReportsTheChoice) {
    DropDown& dropDown = ShowDropDown(900, 3);
    // An index of -1 means no choice, which leaves the caption empty.
    dropDown.SetIndex(-1);
    EXPECT_THAT(VisibleTexts(), ElementsAre("Behind"));
    std::vector<int> changes;
    dropDown.changed.Connect([&](int index) { changes.push_back(index); });

    user.Click(CenterOf("Choice"));
    // Below the control's lower edge at 900, so the list has opened downwards.
    EXPECT_LT(FindPressable("Option 0")->y, 900);
    user.Click("Option 2");
    EXPECT_THAT(VisibleTexts(), ElementsAre("Option 2", "Behind"));

    user.Click("Option 2");
    // With the list open, a click elsewhere closes it and must not reach the button under the
    // pointer.
    user.Click(CenterOf("Behind"));
    EXPECT_FALSE(dropDown.IsOpen());
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_THAT(changes, ElementsAre(2));

    user.Click("Option 2");
    // The list is open at this moment and has to leave the canvas along with the page it belongs
    // to.
    page->DestroyNow();
    game.Step();
    EXPECT_EQ(canvas->ChildCount(), 0);
}

TEST_F(Controls, LongDropDownOpensAtItsChoiceWhereThereIsRoomAndScrolls) {
    DropDown& dropDown = ShowDropDown(10, 40);
    dropDown.SetIndex(20);
    user.Click("Option 20");
    // The control ends at y 70, so what is found here is the entry in the list above it, not the
    // caption. It shows without scrolling because the list opens at its choice.
    EXPECT_GT(FindPressable("Option 20")->y, 70);
    EXPECT_FALSE(FindPressable("Option 39"));

    user.Wheel(*FindPressable("Option 21"), {0, -100});
    user.Click("Option 39");
    EXPECT_EQ(dropDown.Index(), 39);
    // Left open, to be taken down with the application.
    user.Click("Option 39");
}

TEST_F(Controls, ScrollAreaMovesByDragFlingAndWheelWithinItsLimits) {
    Show(List());
    ScrollArea& list = At<ScrollArea>("List");
    EXPECT_THAT(VisibleTexts(), ElementsAre("First"));

    // The drag begins with the first move. A finger that rests before it lifts flings nothing.
    user.Press({100, 470});
    // The move to 490 starts the drag and the one to 690 shifts the content by 200. Of the 1000 it
    // can move, that is 0.2, so the position falls from 1 at the top to 0.8.
    for (const float y : {490, 690}) user.MoveTo({100, y});
    game.Step(40);
    user.Release();
    game.Step(10);
    EXPECT_NEAR(list.VerticalPosition(), 0.8f, 1e-4);

    user.Drag({300, 200}, {300, 300});
    const float atRelease = list.VerticalPosition();
    // Frames that last no time must not upset the fling. The 300 after them give it time to run
    // out.
    game.Step(5, 0);
    game.Step(300);
    EXPECT_THAT(atRelease - list.VerticalPosition(), testing::AllOf(testing::Gt(0.1f), testing::Lt(0.3f)));

    user.Wheel({300, 200}, {0, -100});
    user.Click("Last");
    EXPECT_THAT(TakeCalls(), ElementsAre("Last"));
    EXPECT_NEAR(BoxOf("List/Content").y, 100, 0.01f);

    // A content of 300 is shorter than the list's 400: it must stay at the upper edge, y 500, and
    // the bar has nothing to show.
    At<LayoutRect>("List/Content").SetSize({400, 300});
    game.Step();
    EXPECT_NEAR(BoxOf("List/Content").Max().y, 500, 0.01f);
    EXPECT_FALSE(page->Find("Bar")->IsActive());
}

TEST_F(Controls, ScrollBarShowsAndMovesTheContent) {
    Show(List());
    // The handle takes the same share of the bar as the list shows of its content: 400 of 1400,
    // about 114.3.
    constexpr float kHandle = 400.0f * 400 / 1400;
    EXPECT_NEAR(BoxOf("Bar/Handle").y, 500 - kHandle, 0.01f);
    EXPECT_NEAR(BoxOf("Bar/Handle").height, kHandle, 0.01f);

    // The handle can travel 400 less its own height, about 285.7. A quarter of that downwards
    // takes the position from 1 to 0.75.
    user.Drag({410, 490}, {410, 490 - (400 - kHandle) / 4});
    EXPECT_NEAR(At<ScrollArea>("List").VerticalPosition(), 0.75f, 1e-4);
    user.Click(Vec2(410, 101));
    EXPECT_THAT(VisibleTexts(), ElementsAre("Last"));

    // In proportion the handle would be 0.16 high, too small to grab, so it is held at 40.
    At<LayoutRect>("List/Content").SetSize({400, 1e6});
    game.Step();
    EXPECT_NEAR(BoxOf("Bar/Handle").height, 40, 0.01f);
}

TEST_F(Controls, WarmFrameOfInputAndLayoutAllocatesNothing) {
    Show(List() + Box("Stack", {0, 600, 300, 0}, R"({"type": "VerticalStack"}, {"type": "FitToContent"})",
                      Label("some words that wrap") + Label("more")));
    const auto work = [&] {
        user.Drag({100, 470}, {100, 200});
        user.Drag({410, 200}, {410, 500});
        user.Wheel({100, 200}, {0, 1});
    };
    // Two unmeasured rounds let buffers grow to their working size, so that the third shows what a
    // later frame costs.
    work();
    work();
    EXPECT_EQ(CountAllocations(work), 0);
}

}  // namespace
}  // namespace overture::test
