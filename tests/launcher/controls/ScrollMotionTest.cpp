/*
 * Tests how the content moves under drags, flings, the wheel, timed scrolling, snapping and scroll
 * bars. The tests send input or set a velocity, step frames, and compare the content's position,
 * which in a vertical list is 0 at the top and grows on the way down. Settle runs long enough for
 * inertia and springs to end before a resting position is read. Each test must also leave the
 * error log empty, which TearDown checks.
 */
#include "engine/ui/ScreenQuery.h"
#include "launcher/controls/ListCanvas.h"

namespace overture {
namespace {

using testing::IsEmpty;

class ScrollMoves : public testing::Test, protected test::ListCanvas {
protected:
    void TearDown() override { EXPECT_THAT(game.Logged().Errors(), IsEmpty()); }

    /// Begins a drag, and moves it on from there by so much.
    void Pull(Vec2 distance) {
        // The short sideways move turns the press into a drag, so that the distance counts from
        // the middle of the view. The pointer stays down until the caller releases it.
        user.Press(kMiddle - Vec2(20, 0));
        user.MoveTo(kMiddle);
        user.MoveTo(kMiddle + distance);
    }

    // The handle is looked up by its full path, so the bar has to be a further child of List.
    static std::string Bar(std::string_view name, Rect area, std::string_view axis) {
        const std::string bar =
            fmt::format(R"({{"type": "ScrollBar", "handle": "List/{}/Handle", "axis": "{}"}})", name, axis);
        return test::Box(name, area, bar, R"({"name": "Handle", "rect": {}},)");
    }
};

TEST_F(ScrollMoves, PulledPastAnEdgeItStretchesAndSpringsBack) {
    Start(R"("m_NumItems": 2)");
    std::string events;
    list->OnBegineDragEvent.Connect([&] { events += '('; });
    list->OnDragEvent.Connect([&] { events += '-'; });
    list->OnEndDragEvent.Connect([&] { events += ')'; });
    list->OnDropRefresh.Connect([&] { events += "drop"; });
    list->OnPullRefresh.Connect([&] { events += "pull"; });

    for (const float direction : {-1.0f, 1.0f}) {
        Pull({30, 100 * direction});
        // Two rows are shorter than the view, so either direction leads past an edge, where the
        // content follows only in part: 49.01 for a pull of 100.
        EXPECT_NEAR(Position().y, 49.01f * direction, 0.01f);
        EXPECT_EQ(Position().x, 0);
        game.Step(60);
        user.Release();
        game.Step(5);
        EXPECT_NEAR(Position().y, 20 * direction, 3);
        Settle();
        EXPECT_NEAR(Position().y, 0, 0.01f);
    }
    Pull({50, 0});
    user.Release();
    // Each pull makes two moves and so two drag events. The refresh events come on release, one
    // for each edge, and a sideways pull causes neither.
    EXPECT_EQ(events, "(--)drop(--)pull(--)");
}

TEST_F(ScrollMoves, ADragEndsOnceWhateverBecomesOfTheRowThatItBeganOn) {
    Open(R"("m_NumItems": 100, "m_Margin": {}, "m_ItemSize": [400, 100])");
    // Rows as wide as the list are needed for one to lie under the middle, where the drag begins.
    At<LayoutRect>("List/Row").SetSize({400, 100});
    list->onClickItem = [](Node&) {};
    int ends = 0;
    list->OnEndDragEvent.Connect([&] { ++ends; });
    game.Step(2);

    const std::function<void(Node&)> fates[] = {[](Node& row) { row.SetActive(false); }, &Node::Destroy};
    for (const auto& fate : fates) {
        list->RefreshList();
        const Ref<Node> row = engine::NodeAt(kMiddle);
        ASSERT_EQ(row->Parent().Get(), &Content());
        Pull({0, -100});
        // The row that took the press vanishes during the drag. The list must still learn of the
        // release, or it would stay stretched past the edge.
        fate(*row);
        game.Step(2);
        user.Release();
        Settle();
        EXPECT_NEAR(Position().y, 0, 0.01f);
        EXPECT_EQ(std::exchange(ends, 0), 1);
    }
}

TEST_F(ScrollMoves, AFlingDecaysAndAPressStopsIt) {
    Start(R"("m_NumItems": 100)");
    user.Drag(kMiddle, kMiddle + Vec2(0, 200));
    const float speed = list->Velocity().y;
    EXPECT_GT(speed, 800);
    game.Step(60);
    EXPECT_NEAR(list->Velocity().y, speed * 0.135f, 0.5f);

    // Only the press with the main button stops the motion; the right one must leave it alone.
    user.Do(
        {.action = engine::PointerInput::Action::Down, .position = kMiddle, .button = PointerButton::Right});
    EXPECT_GT(list->Velocity().y, 0);
    user.Press(kMiddle);
    EXPECT_EQ(list->Velocity(), Vec2(0));
}

TEST_F(ScrollMoves, FramesOfNoTimeDoNoHarm) {
    Start(R"("m_NumItems": 100)");
    Pull({0, -100});
    // A speed is distance over time and has no value in a frame without time. A NaN would never
    // leave the position again, so the exact result below rules it out.
    game.Step(3, 0);
    user.Release();
    game.Step(3, 0);
    list->ScrollTo(10, 0);
    game.Step(3, 0);
    Settle();
    EXPECT_EQ(Position(), Vec2(0, 1000));
}

TEST_F(ScrollMoves, ClampedItNeverStaysBeyondAnEdgeAndUnrestrictedItMay) {
    Start(R"("m_NumItems": 100, "m_MovementType": "Clamped", "m_ScrollSensitivity": 40)");
    user.Wheel(kMiddle, {0, 3});
    EXPECT_EQ(Position().y, 0);
    user.Wheel(kMiddle, {0, -3});
    user.Wheel(kMiddle, {2, 0});
    // Both wheel axes scroll the one direction there is: 3 * 40 + 2 * 40 = 200.
    EXPECT_EQ(Position(), Vec2(0, 200));

    list->ScrollTo(99, 0.1f);
    Settle();
    // Item 99 starts at 9900, but the content of 10000 ends at the bottom of the view, 450
    // earlier.
    EXPECT_EQ(Position().y, 9550);
    list->SetNumItems(6);
    game.Step();
    EXPECT_EQ(Position().y, 150);

    list->SetMovementType(ScrollView::MovementType::Unrestricted);
    list->SetInertia(false);
    Pull({0, -400});
    user.Release();
    Settle();
    EXPECT_EQ(Position().y, -250);
}

TEST_F(ScrollMoves, ScrollToGoesStraightToItsTarget) {
    Start(R"("m_NumItems": 100, "m_Space": [0, 10], "m_Margin": [0, 0, 25, 0])");
    list->ScrollTo(80, 0.5f);
    // The target is 8815, ten less than where item 80 starts, so the space above the item stays in
    // view. Each frame must bring the list closer, with no overshoot.
    for (float before = 0; Position().y != 80 * 100 + 79 * 10 + 25; before = Position().y) {
        game.Step();
        ASSERT_GT(Position().y, before);
    }
    list->BackTop();
    game.Step(20);
    EXPECT_GT(Position().y, 1000);
    game.Step(41);
    EXPECT_EQ(Position().y, 0);
}

TEST_F(ScrollMoves, InALoopScrollToTakesTheShorterWay) {
    Start(
        R"("m_NumItems": 10, "m_Loop": true, "m_MovementType": "Unrestricted", "m_MotionType": "Horizontal")");
    // A position is -100 times the index, give or take whole rounds of 1000. Item 8 is thus nearer
    // at 200 than at -800. From 8 to 3 and from 4 to 9 both ways are equally long, and the list
    // goes by the plain difference of the indices.
    for (const auto& [index, x] : {std::pair(8, 200), {3, 700}, {4, 600}, {9, 100}, {1, -100}}) {
        list->ScrollTo(index, 0.2f);
        game.Step(15);
        EXPECT_EQ(Position(), Vec2(x, 0)) << index;
    }
}

TEST_F(ScrollMoves, MotionEndsOnALineWhenItSnapsOrElseAtTheEdge) {
    Start(R"("m_NumItems": 100, "m_AutoAttach": true)");
    list->SetVelocity({0, 540});
    Settle();
    EXPECT_EQ(Position().y, 300);

    list->SetVelocity({0, 30000});
    Settle();
    EXPECT_NEAR(Position().y, 9550, 0.01f) << "the line nearest to the end would leave a gap below it";
    user.Drag(kMiddle, kMiddle + Vec2(0, 60));
    Settle();
    EXPECT_NEAR(Position().y, 9550, 0.01f);

    list->SetNumItems(2);
    Settle();
    EXPECT_EQ(Position().y, 0);
}

TEST_F(ScrollMoves, TheBarFollowsTheListAndTheListTheBar) {
    Start(
        R"("m_NumItems": 18, "m_VerticalScrollbar": "List/Bar", "m_VerticalScrollbarVisibility": "AutoHide")",
        Bar("Bar", {380, 0, 20, 450}, "Vertical"));
    ScrollBar& bar = At<ScrollBar>("List/Bar");
    Vec2 announced(-1);
    list->onValueChanged.Connect([&](Vec2 position) { announced = position; });
    // The view shows 450 of 1800 units. A click halfway along the bar then leads to half of the
    // remaining 1350, which is 675.
    EXPECT_EQ(bar.Size(), 0.25f);
    EXPECT_EQ(bar.GetValue(), 1);

    user.Click(CenterOf("List/Bar"));
    EXPECT_NEAR(Position().y, 675, 0.1f);
    EXPECT_NEAR(announced.y, 0.5f, 0.001f);
    list->SetNormalizedPosition({0, 0});
    game.Step();
    EXPECT_EQ(bar.GetValue(), 0);

    list->SetNumItems(4);
    Settle();
    EXPECT_FALSE(bar.GetNode().IsActive());
    list->SetNumItems(5);
    game.Step();
    EXPECT_TRUE(bar.GetNode().IsActive());
    const Ref content = list->Content();
    list->SetContent(nullptr);
    game.Step();
    EXPECT_TRUE(bar.GetNode().IsActive()) << "without a content there is nothing to judge by";
    list->SetContent(content);

    list->SetVerticalScrollbar(nullptr);
    // At 0 the bar would send a list that still listened to it to its end, at 50.
    bar.SetValue(0);
    EXPECT_NEAR(Position().y, 0, 0.01f);
}

TEST_F(ScrollMoves, TheViewportGivesRoomToTheBarsThatAreNeeded) {
    Start(R"("m_NumItems": 1, "m_ItemSize": [390, 100],
        "m_VerticalScrollbar": "List/Side", "m_VerticalScrollbarVisibility": 2, "m_VerticalScrollbarSpacing": 4,
        "m_HorizontalScrollbar": "List/Foot", "m_HorizontalScrollbarVisibility": 2)",
          Bar("Side", {380, 0, 20, 1}, "Vertical") + Bar("Foot", {0, 0, 1, 30}, "Horizontal"));
    const auto viewportWith = [&](int count) {
        list->SetNumItems(count);
        game.Step(3);
        return list->Viewport()->Size();
    };
    // Nine rows need the side bar, which takes 20 and its spacing of 4 from the width. Items of
    // 390 fit into 400 but not into 376, so the bar at the foot is needed as well and takes 30
    // from the height.
    EXPECT_EQ(viewportWith(9), Vec2(376, 420));
    EXPECT_EQ(At<LayoutRect>("List/Side").Size(), Vec2(20, 420));
    EXPECT_EQ(At<LayoutRect>("List/Foot").Size(), Vec2(376, 30));
    list->SetItemSize({100, 100});
    EXPECT_EQ(viewportWith(9), Vec2(376, 450));
    EXPECT_EQ(viewportWith(1), Vec2(400, 450));
}

}  // namespace
}  // namespace overture
