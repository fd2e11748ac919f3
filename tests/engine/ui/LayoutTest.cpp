/*
 * Checks how the canvas maps its units to screens, how stacks, texts and scroll areas settle their
 * sizes, when layout hooks are called, and how flags and curves animate properties. Most tests
 * show a page from template text, change it or resize the window, and compare the boxes that
 * result. Expected boxes are worked out from paddings, spacings and the font's line height. As y
 * runs upwards, the last child of a vertical stack is the lowest.
 */
#include <glm/geometric.hpp>

#include "TestCanvas.h"
#include "engine/ui/FlagAnimator.h"
#include "engine/ui/Groups.h"
#include "engine/ui/ScrollArea.h"

namespace overture::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

struct Watcher final : Component, LayoutParticipant {
    void OnResized() override { calls.emplace_back("resized"); }
    void OnBeforeLayout() override { calls.emplace_back("before"); }
    // Asks for another layout from inside the running one. The expected calls further down hold a
    // single "after", so this must not start a second round.
    void OnAfterLayout() override {
        calls.emplace_back("after");
        LayoutPass::Run();
    }
    // The wording records whether the pass still counts as running at this point; "outside" would
    // make the comparison fail.
    void OnLayoutComplete() override { calls.emplace_back(LayoutPass::IsRunning() ? "complete" : "outside"); }

    // Hands over the calls and leaves the list empty, so each expectation sees just what came
    // since the last one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

class Layout : public testing::Test, public TestCanvas {};

TEST_F(Layout, CanvasFitsThePortraitLayoutIntoAnyScreen) {
    Show(Box("Box", {64, 0, 64, 64}));
    // The canvas offers at least 640 by 1136 units and grows along the axis with room to spare.
    // For 1080 x 2700 the width decides: 1080 / 640 is 1.6875 pixels a unit, and 2700 / 1.6875 is
    // 1600 units. For 1420 x 710 the height does: 0.625, hence 2272.
    const std::pair<Vec2, Vec2> cases[] = {{{320, 568}, {640, 1136}},
                                           {{1080, 2700}, {640, 1600}},
                                           {{1420, 710}, {2272, 1136}},
                                           {{1, 1}, {1136, 1136}}};
    for (const auto& [screen, units] : cases) {
        game.App().Resize(screen.x, screen.y);
        game.Step();
        EXPECT_NEAR(glm::distance(page->Layout()->Size(), units), 0, 0.01f);
        EXPECT_NEAR(BoxOf("Box").x, 64 * screen.x / units.x, 0.01f);
        EXPECT_NEAR(glm::distance(ScreenToLocal(*page->Find("Box"), screen), units - Vec2(64, 0)), 0, 0.01f);
    }
}

TEST_F(Layout, NestedStacksWrapTextAndFitInOnePass) {
    // Six characters of 50 need 300 but get 200, the stack's 230 less 10 and 20 of padding, so the
    // text wraps into two lines.
    const std::string text =
        Box("Text", {}, R"({"type": "Text", "content": "汉字汉字汉字", "fontSize": 50, "lineSpacing": 1})");
    const std::string tag =
        Box("Tag", {},
            R"({"type": "FitToContent", "width": true}, {"type": "Text", "content": "汉", "fontSize": 50})");
    Show(Box(
        "Stack", {100, 100, 230, 0},
        R"({"type": "VerticalStack", "padding": [10, 20, 30, 40], "spacing": 5}, {"type": "FitToContent"})",
        Box("Fixed", {0, 0, 7, 60}) + Box("Inner", {}, R"({"type": "VerticalStack"})", text + tag) +
            Box("Last", {0, 0, 7, 25})));
    const float line = Font::Default()->LineHeight() * 50;

    // Read upwards: 40 of padding puts "Last" at 140, and its 25 and a spacing of 5 put "Inner" at
    // 170. The tag fits its own width of 50 and is centred: 110 + (200 - 50) / 2 is 185. Beside
    // the three lines, paddings, spacings and fixed heights add up to 165.
    EXPECT_EQ(BoxOf("Stack/Last"), (Rect{110, 140, 200, 25}));
    EXPECT_EQ(BoxOf("Stack/Inner/Tag"), (Rect{185, 170, 50, line}));
    EXPECT_EQ(BoxOf("Stack/Inner/Text"), (Rect{110, 170 + line, 200, 2 * line}));
    EXPECT_EQ(BoxOf("Stack"), (Rect{100, 100, 230, 165 + 3 * line}));

    page->Find("Stack/Inner")->SetActive(false);
    game.Step();
    // An inactive child takes neither height nor spacing, so "Fixed" moves down to 140 + 25 + 5.
    EXPECT_EQ(BoxOf("Stack/Fixed"), (Rect{110, 170, 200, 60}));
}

TEST_F(Layout, ScrollAreaGrowsWithItsTextUpToALimit) {
    Show(Box(
        "Area", {0, 0, 300, 0},
        R"({"type": "ScrollArea", "content": "Area/Text", "maxHeight": 200}, {"type": "FitToContent"})",
        Box("Text", {0, 0, 300, 0}, R"({"type": "Text", "content": "short"}, {"type": "FitToContent"})")));
    EXPECT_EQ(BoxOf("Area"), BoxOf("Area/Text"));

    At<Text>("Area/Text").SetContent(std::string(10'000, 'x'));
    // Set straight after the text with no step between, so 1 has to mean the top of the new, much
    // taller content.
    At<ScrollArea>("Area").SetVerticalPosition(1);
    EXPECT_EQ(BoxOf("Area").height, 200);
    EXPECT_GT(BoxOf("Area/Text").height, 10'000);
    EXPECT_NEAR(BoxOf("Area/Text").Max().y, 200, 0.02f);
}

TEST_F(Layout, HooksComeOncePerRequestAndResizesWhenTheyHappen) {
    const Ref<Watcher> watcher = Show("").Add<Watcher>();
    game.Step(2);
    EXPECT_THAT(watcher->Take(), IsEmpty());

    LayoutPass::RequestHooks(*watcher);
    // Asking twice before a pass must still give one round of hooks. The resize adds its own call,
    // which comes between "before" and "after".
    LayoutPass::RequestHooks(*watcher);
    game.App().Resize(1280, 720);
    game.Step(2);
    EXPECT_THAT(watcher->Take(), ElementsAre("before", "resized", "after", "complete"));

    LayoutPass::RequestHooks(*watcher);
    // Disabled while its request is pending, so the request has to lapse.
    watcher->SetEnabled(false);
    game.Step();
    EXPECT_THAT(watcher->Take(), IsEmpty());
    watcher->SetEnabled(true);
    LayoutPass::RequestHooks(*watcher);
    // Destroyed with a request still open. The steps after it must not call into the freed
    // component.
    watcher->DestroyNow();
    game.Step(2);
}

TEST_F(Layout, AnimatorPlaysTheTracksOfAFlagThereAndBack) {
    Show(Box("Card", {}, R"({"type": "OpacityGroup", "opacity": 0.9}, {"type": "FlagAnimator", "tracks": [
        {"flag": "Done", "target": "Card", "curve": {"keys": [[0, 1], [1, 0]]}},
        {"flag": "Other", "target": "Card", "property": "Y", "curve": {"keys": [[0, 5], [1, 80]]}}]})"));
    const auto opacityAfter = [&](float seconds) {
        game.Step(1, seconds);
        return At<OpacityGroup>("Card").Opacity();
    };
    // No flag has been set yet, so the template's 0.9 stands and the curve's starting value of 1
    // is not applied.
    EXPECT_EQ(opacityAfter(1), 0.9f);

    At<FlagAnimator>("Card").SetFlag("Done", true);
    EXPECT_EQ(opacityAfter(0.5f), 0.5f);
    EXPECT_EQ(opacityAfter(9), 0);
    // The "Other" track would start at 5; a y of 0 shows that setting "Done" left it alone.
    EXPECT_EQ(BoxOf("Card").y, 0);

    At<FlagAnimator>("Card").SetFlag("Done", false);
    At<FlagAnimator>("Card").SetFlag("Other", true);
    // Played backwards, the track ends at the curve's first value, 1, and does not return to the
    // template's 0.9.
    EXPECT_EQ(opacityAfter(1), 1);
    EXPECT_EQ(BoxOf("Card").y, 80);
}

TEST(Curve, EasesBetweenFlatKeysAndFollowsSlopes) {
    const Curve eased({{0, 1}, {1, 0.5f}});
    // Keys without slopes are flat, which gives 3t² - 2t³: at 0.25 that is 0.15625, and 1 - 0.5 *
    // 0.15625 is 0.921875.
    EXPECT_FLOAT_EQ(eased.Evaluate(0.25f), 0.921875f);
    EXPECT_EQ(eased.Evaluate(-1), 1);
    EXPECT_EQ(eased.Evaluate(1), 0.5f);
    EXPECT_EQ(eased.Evaluate(std::nanf("")), 0.5f);

    // A key is time, value, slope coming in and slope going out. From 0 to 4 both slopes are 2,
    // the same as the rise of 8 over 4, so the curve is a straight line there and flat from 4 to
    // 5.
    const Curve straight({{0, 0, 0, 2}, {4, 8, 2, 0}, {5, 8}});
    EXPECT_FLOAT_EQ(straight.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(straight.Evaluate(4.5f), 8);
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

}  // namespace
}  // namespace overture::test
