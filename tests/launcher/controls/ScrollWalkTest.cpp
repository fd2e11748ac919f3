/*
 * Puts the list through a long random mix of drags, wheel turns, resizes and setting changes, in
 * eight shapes, and compares the screen with the expected items after each frame of the walk.
 * DoSomething picks an action, Frames lets time pass, and CheckWhatIsVisible works out places from
 * the objects' boxes and the content's position rather than from the list's own records. The first
 * failure ends the walk, since later frames would only repeat it.
 */
#include <cmath>
#include <random>

#include "launcher/controls/ListCanvas.h"

namespace overture {
namespace {

using Action = engine::PointerInput::Action;

/// Direction, items in a line, and whether it loops.
using Shape = std::tuple<bool, int, bool>;

/// Does to a list whatever comes to mind, and looks at it after every frame.
class ScrollWalk : public testing::TestWithParam<Shape>, protected test::ListCanvas {
protected:
    static constexpr float kItem = 100, kSpace = 12, kMargin = 130;

    void SetUp() override {
        std::tie(vertical, perLine, loop) = GetParam();
        Start(fmt::format(R"("m_NumItems": 40, "m_MotionType": {0}, "m_FixedCount": {1}, "m_Loop": {2},
            "m_Space": [{3}, {3}], "m_Margin": [{4}, 7, {4}, 9], "m_ScrollSensitivity": 90)",
                          int{vertical}, perLine, loop, kSpace, kMargin));
    }

    // Both ends are included. The generator's numbers are fixed by the standard, so a failing walk
    // can be repeated with any library, which the standard distributions would not promise.
    int Between(int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); }
    Vec2 Around(int reach) {
        const int x = Between(-reach, reach);
        return {x, Between(-reach, reach)};
    }

    void Frames(int count) {
        for (int i = 0; i < count && !HasFailure(); ++i) {
            // Frames last from 0 to 0.04 seconds, so some pass without any time.
            game.Step(1, Between(0, 4) / 100.0f);
            CheckWhatIsVisible();
        }
    }

    void Drag(int framesHeld) {
        Vec2 point = CenterOf("List");
        const Vec2 step = Around(150);
        // Posted directly, so that the frames between the moves go through Frames and are checked
        // too.
        Input::Post({.action = Action::Down, .position = point});
        for (int moves = Between(1, 8); moves > 0; --moves) {
            Input::Post({.action = Action::Move, .position = point += step});
            Frames(1);
        }
        Frames(framesHeld);
        Input::Post({.action = Action::Up, .position = point});
    }

    void DoSomething() {
        switch (Between(0, 8)) {
            case 0: Drag(15); break;
            case 1:
            case 2: Drag(0); break;
            case 3:
                Input::Post({.action = Action::Wheel, .position = CenterOf("List"), .wheel = Around(9)});
                break;
            case 4: At<LayoutRect>("List").SetSize(Vec2(330) + Around(250)); break;
            case 5: game.App().Resize(Between(640, 1400), 1136); break;
            case 6: list->SetNumItems(Between(0, 1) ? Between(0, 5) : Between(0, 300)); break;
            // The index may lie beyond the count, which can be anything from 0 to 300.
            case 7: list->ScrollTo(Between(0, 100), 0.2f); break;
            default:
                list->SetMovementType(static_cast<ScrollView::MovementType>(loop ? 0 : Between(0, 2)));
                list->SetAutoAttach(Between(0, 3) == 0);
        }
    }

    /// Works out from the screen which place in the list each object covers.
    void CheckWhatIsVisible() {
        // The sum is finite only if both parts are, so one check finds a NaN or an infinity in
        // either.
        ASSERT_TRUE(std::isfinite(Position().x + Position().y));
        const Node& viewport = list->Viewport()->GetNode();
        const float cell = kItem + kSpace;
        const float firstEdge = (vertical ? -Position().y : Position().x) + (loop ? 0 : kMargin);

        // A multimap keeps two objects on the same place apart, so that a double shows up as a
        // count of 2.
        std::multimap<long, int> shownAt;
        for (const Ref<Node>& item : Content().Children()) {
            if (!item->IsActive()) continue;
            const Bounds box = item->Layout()->BoundsIn(viewport);
            const float line = ((vertical ? -box.max.y : box.min.x) - firstEdge) / cell;
            const float column = (vertical ? box.min.x - kMargin : kMargin - box.max.y) / cell;
            ASSERT_NEAR(line + column, std::round(line) + std::round(column), 0.001f);
            const int shown = shownBy.at(item->InstanceId());
            ASSERT_LT(shown, static_cast<int>(list->NumItems()));
            shownAt.emplace(std::lround(line) * perLine + std::lround(column), shown);
        }

        // The view goes by whole units, so half a unit of an item need not count as visible.
        const float viewSize = list->Viewport()->Size()[vertical];
        // With the first edge at 130 and a view of 450, this gives lines -2 to 2. Lines before the
        // first are included on purpose: without a loop nothing may cover them.
        const long firstLine = std::lround(std::ceil((0.51f - kItem - firstEdge) / cell));
        const long lastLine = std::lround(std::floor((viewSize - 0.51f - firstEdge) / cell));
        const long count = list->NumItems();
        for (long place = firstLine * perLine; place < (lastLine + 1) * perLine; ++place) {
            const bool exists = loop ? count > 0 : place >= 0 && place < count;
            ASSERT_EQ(shownAt.count(place), exists ? 1u : 0u) << "place " << place;
            if (!exists) continue;
            // The remainder of a negative place is negative, so the count is added: place -1 of 5
            // items gives -1, then 4.
            ASSERT_EQ(shownAt.find(place)->second, (place % count + count) % count) << "place " << place;
            ++placesChecked;
        }
    }

    bool vertical = false, loop = false;
    int perLine = 1;
    std::mt19937 random{2024};
    int placesChecked = 0;
};

TEST_P(ScrollWalk, EveryVisiblePlaceShowsItsItemOnce) {
    if (loop) list->SetMovementType(ScrollView::MovementType::Unrestricted);
    for (int step = 0; step < 400 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        DoSomething();
        Frames(Between(1, 20));
    }
    // Guards against a walk that passes because hardly anything was ever in view.
    EXPECT_GT(placesChecked, 3000);
    // The list grows to at most 580, which takes six lines of 112, and one more scrolls in.
    EXPECT_LE(Content().ChildCount(), 7u * perLine);
    EXPECT_THAT(game.Logged().Errors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScrollWalk,
                         testing::Combine(testing::Bool(), testing::Values(1, 3), testing::Bool()));

}  // namespace
}  // namespace overture
