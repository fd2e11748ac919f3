/*
 * Tests how the list covers any number of items with a small pool of objects, and when it binds an
 * object to another item. Most tests move the content or change a setting, step a frame so that
 * the list can react, and then compare two records: the indices that were rendered, which show the
 * work done, and the items on the active objects, which show the result. Other tests cover taps,
 * bad settings and render handlers that interfere with the list.
 */
#include "engine/ui/VerticalStack.h"
#include "launcher/controls/ListCanvas.h"
#include "support/Allocations.h"
#include "support/Throws.h"

namespace overture {
namespace {

using test::Fails;
using testing::ElementsAre, testing::IsEmpty, testing::UnorderedElementsAre;

class ScrollList : public testing::Test, protected test::ListCanvas {
protected:
    void MoveContent(Vec2 position) {
        list->Content()->SetAnchoredPosition(position);
        game.Step();
    }

    /// What the objects that are switched on show.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const Ref<Node>& item : Content().Children()) {
            // Results come in the order of the child objects, not of the items. An active object
            // that was never rendered makes at() throw, which fails the test.
            if (item->IsActive()) shown.push_back(shownBy.at(item->InstanceId()));
        }
        return shown;
    }
};

TEST_F(ScrollList, HasObjectsForTheViewAndOneLineMoreAndRebindsOnlyThoseThatLeave) {
    Start(R"("m_NumItems": 100)");
    // The view is 450 high, so rows of 100 need five objects, and one more covers the row that
    // scrolls in.
    EXPECT_EQ(Content().ChildCount(), 6u);
    EXPECT_EQ(list->Content()->Size(), Vec2(400, 10000));
    EXPECT_FALSE(page->Find("List/Row")->IsActive());
    EXPECT_THAT(TakeRendered(), ElementsAre(0, 1, 2, 3, 4, 5));

    // At 99 the first row still has one unit in view; at 100 it has left, and its object is given
    // item 6.
    MoveContent({0, 99});
    EXPECT_THAT(TakeRendered(), IsEmpty());
    MoveContent({0, 100});
    EXPECT_THAT(TakeRendered(), ElementsAre(6));
    list->RefreshList();
    EXPECT_THAT(TakeRendered(), ElementsAre(6, 1, 2, 3, 4, 5));
    // Forgets what the objects show, so that the next move renders all six again. Otherwise going
    // from 100 to 200 would render item 7 alone.
    list->InitVirtualItem();
    MoveContent({0, 200});
    EXPECT_THAT(TakeRendered(), ElementsAre(2, 3, 4, 5, 6, 7));
}

TEST_F(ScrollList, MarginsAndSpacesEnterEachDirectionInItsOwnWay) {
    Start(R"("m_NumItems": 7, "m_FixedCount": 3, "m_Space": [60, 20], "m_Margin": [1, 2, 30, 40])");
    const auto centerOf = [&](int item) { return Content().Child(item).Layout()->AnchoredPosition(); };
    // Seven items make three lines of three. Width is 3 * 100 + 2 * 60 + 1 + 2 = 423, and height
    // is 3 * 100 + 2 * 20 + 30 + 40 = 410.
    EXPECT_EQ(list->Content()->Size(), Vec2(423, 410));
    EXPECT_EQ(centerOf(5), Vec2(371, -200));

    list->SetMotionType(ScrollView::MotionType::Horizontal);
    list->SetNumItems(7);
    EXPECT_EQ(list->Content()->Size(), Vec2(423, 450));
    // Lines are now columns, and item 5 is third in the second one: x is 160 + 50 + 1. In this
    // direction the top margin moves items up, so y is -(240 + 50 - 30).
    EXPECT_EQ(centerOf(5), Vec2(211, -260));

    list->SetMotionType(ScrollView::MotionType::Vertical);
    list->SetNumItems(0);
    // One space is taken off for the last line even if there is no line, hence the -20.
    EXPECT_EQ(list->Content()->Size().y, 30 + 40 - 20);
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(ScrollList, ALoopWrapsBothWaysAndFollowsTheCount) {
    Start(R"("m_NumItems": 5, "m_Loop": true, "m_MovementType": "Unrestricted")");
    MoveContent({0, -100});
    // The sixth object moved from place 5 to place -1, which wraps round to item 4.
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4, 4));
    list->SetNumItems(3);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 0, 1, 2));
    list->SetNumItems(0);
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(ScrollList, ARebuildMeasuresAnewAndReusesThePool) {
    Open(R"("m_NumItems": 100, "m_Margin": {}, "m_ItemSize": [70, 0])");
    const Ref stack = Content().Add<VerticalStack>();
    game.Step(2);
    // A layout component on the content would place the items itself, so the list switches it off.
    EXPECT_FALSE(stack->IsEnabled());

    page->Find("List/Row")->SetLocalScale(Vec3(2));
    list->ResetList();
    game.Step();
    // A size of 0 is measured from the template with its scale: 100 * 2 = 200. Rows of that height
    // need only four objects, and the other two stay in the pool as inactive children.
    EXPECT_EQ(list->ItemSize(), Vec2(70, 200));
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(Content().ChildCount(), 6u);

    list->ClearTemplate();
    game.Step();
    EXPECT_EQ(list->viewPool.size(), 6u);
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(ScrollList, WaitsForAViewportWithASize) {
    Open(R"("m_NumItems": 3, "m_Margin": {})");
    Show(test::Box("Late", {0, 0, 400, 0},
                   R"({"type": "ScrollView", "m_Content": "Late/Content", "m_Margin": {},
        "m_Template": "Late/Row", "m_NumItems": 3})",
                   test::Box("Content", {}) + test::Box("Row", {0, 0, 9, 9})));
    game.Step(5);
    EXPECT_EQ(page->Find("Late/Content")->ChildCount(), 0u);
    At<LayoutRect>("Late").SetSize({400, 100});
    game.Step(2);
    EXPECT_EQ(page->Find("Late/Content")->ChildCount(), 3u);
}

TEST_F(ScrollList, StartsByItselfEvenAfterAResetThatCameTooEarly) {
    Open(R"("m_NumItems": 3, "m_Margin": {})");
    const Ref content = list->Content();
    list->SetContent(nullptr);
    list->ResetList();
    game.Step(3);
    EXPECT_GT(game.Logged().Count("the list needs a content"), 0);

    list->SetContent(content);
    game.Step(3);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2));
}

TEST_F(ScrollList, ATapIsAPressThatHardlyMoved) {
    Start(R"("m_NumItems": 100)");
    std::vector<int> taps;
    list->onClickItem = [&](Node& item) { taps.push_back(shownBy.at(item.InstanceId())); };
    const auto isTap = [&](float pixels, int frames) {
        user.Press({100, 600});
        game.Step(frames);
        user.MoveTo({100 + pixels, 600});
        user.Release();
        // Comparing with exactly one entry also catches a handler that runs twice. The press is
        // 150 below the top edge, which is on item 1.
        return std::exchange(taps, {}) == std::vector{1};
    };
    EXPECT_FALSE(isTap(0, 0)) << "the objects were made before the handler was set";

    // Clicks are wired up while the objects are built, so a rebuild is needed. Asking twice before
    // the frame must not wire them twice.
    list->ResetList();
    list->ResetList();
    game.Step();
    EXPECT_TRUE(isTap(0.3f, 60));
    EXPECT_TRUE(isTap(3, 5));
    // How far a press may move depends on how long it lasts: 3 pixels pass after 5 frames but not
    // after 60.
    EXPECT_FALSE(isTap(3, 60));
    EXPECT_FALSE(isTap(6, 0));

    user.Drag({100, 350}, {100, 740});
    EXPECT_GT(Position().y, 300) << "a drag that starts on an item still scrolls";
    EXPECT_THAT(taps, IsEmpty());
}

TEST_F(ScrollList, TheCurveScalesItemsByTheirDistanceFromThePivot) {
    Start(R"("m_NumItems": 100, "m_ScaleCurve": true)");
    MoveContent({0, 50});
    EXPECT_EQ(Content().Child(0).LocalScale(), Vec3(1));
    MoveContent({0, 25});
    // The scale falls from 1 at the top edge to 0.5 at a distance of the view's height. Here the
    // centre of row 2 is at 250 - 25 = 225, half of 450, which gives 0.75.
    EXPECT_EQ(Content().Child(2).LocalScale(), Vec3(0.75f));
    EXPECT_EQ(Content().Child(5).LocalScale(), Vec3(0.5f));
}

TEST_F(ScrollList, SettingsThatAllowNoLayoutGiveOneClearError) {
    EXPECT_THAT([&] { Open(R"("m_FixedCount": 0)"); }, Fails("fixedCount must be at least 1"));

    const std::pair<const char*, const char*> cases[] = {
        {R"("m_NumItems": 9)", "the margins are not set"},
        {R"("m_NumItems": 9, "m_Margin": {}, "m_Space": [0, -100])", "an item has no size"},
        {R"("m_Loop": true, "m_Margin": {}, "m_ItemSize": [1, 0.0001])", "items would be in view"},
    };
    for (const auto& [fields, message] : cases) {
        // With no lines to snap to, it springs back as it would without snapping.
        Open(fields + std::string(R"(, "m_AutoAttach": true)"));
        game.Step(10);
        user.Drag(kMiddle, kMiddle + Vec2(0, 100));
        Settle();
        EXPECT_EQ(game.Logged().Count(message), 1) << fields;
        EXPECT_NEAR(Position().y, 0, 0.01f) << fields;
    }

    Open(R"("m_NumItems": 9, "m_Margin": {})");
    list->SetTemplate(nullptr);
    game.Step(10);
    list->SetNumItems(5);
    EXPECT_EQ(Content().ChildCount(), 0u);
    EXPECT_THAT([&] { list->SetLoop(true); }, Fails<NullValueError>("needs a template"));
    // These are the three cases above. A list without a template builds nothing and logs nothing
    // by itself.
    EXPECT_EQ(game.Logged().Errors().size(), 3u);
}

TEST_F(ScrollList, ARenderHandlerMayChangeTheCount) {
    Start(R"("m_NumItems": 100)");
    const Connection shrink = list->onItemRender.Connect([&](int index, Node&) {
        // Once the count has shrunk in the middle of a refresh, no index from before may still be
        // passed on.
        EXPECT_LT(index, static_cast<int>(list->NumItems()));
        if (index == 1 && list->NumItems() > 3) list->SetNumItems(3);
    });
    list->RefreshList();
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2));
    list->onItemRender.Disconnect(shrink);

    // One that never leaves the list alone must still let each frame end.
    list->onItemRender.Connect([&](int, Node&) { list->SetNumItems(list->NumItems() + 1); });
    list->RefreshList();
    game.Step(3);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_THAT(game.Logged().Errors(), IsEmpty());
}

TEST_F(ScrollList, ARenderHandlerMayFailOrDestroyItsItemOrTheList) {
    Start(R"("m_NumItems": 100)");
    std::function<void(Node&)> once;
    list->onItemRender.Connect([&](int, Node& item) {
        // Cleared before the call, so that only one item suffers even if the mishap leads to more
        // rendering.
        if (once) std::exchange(once, {})(item);
    });

    const std::function<void(Node&)> mishaps[] = {&Node::Destroy, &Node::DestroyNow,
                                                  [](Node&) { throw Error("oops"); }};
    for (int line = 0; const auto& mishap : mishaps) {
        once = mishap;
        // Each round moves on by ten rows, so that all six objects are rendered again and the
        // first of them meets the mishap.
        MoveContent({0, 100 * (line += 10)});
        game.Step();
        EXPECT_THAT(Shown(), UnorderedElementsAre(line, line + 1, line + 2, line + 3, line + 4, line + 5));
    }

    once = [&](Node&) { page->DestroyNow(); };
    MoveContent({0, 0});
    EXPECT_THAT(game.Logged().Errors(), ElementsAre(testing::HasSubstr("oops")));
}

TEST_F(ScrollList, AllocatesNothingOnceWarm) {
    Start(R"("m_NumItems": 100000, "m_ScaleCurve": true)");
    // The canvas's own handler stores what was rendered, and its allocations would be counted too.
    list->onItemRender.DisconnectAll();
    const auto flingPastTheEnd = [&] {
        // 0 is the end of the list, so this is about 2000 units before it, near enough for the
        // fling to overshoot and spring back. The first run fills the pools and buffers, and only
        // the second is counted.
        list->SetVerticalNormalizedPosition(0.0002f);
        list->SetVelocity({0, 9000});
        game.Step(120);
    };
    flingPastTheEnd();
    EXPECT_EQ(test::CountAllocations(flingPastTheEnd), 0u);
    EXPECT_EQ(Content().ChildCount(), 6u);
}

}  // namespace
}  // namespace overture
