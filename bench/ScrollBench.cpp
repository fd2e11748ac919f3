// A frame of scrolling through 100,000 items, against one through 100.

#include "Harness.h"
#include "launcher/controls/ListCanvas.h"
#include "support/Allocations.h"

namespace overture::bench {

void Run() {
    constexpr int kFrames = 60;
    test::ListCanvas screen;
    screen.Start(R"("m_ItemSize": [400, 30], "m_DecelerationRate": 1)");
    ScrollView& list = *screen.list;
    std::size_t renders = 0;
    // Leaves the counter as the only handler, so a render costs next to nothing beyond the list's
    // own work.
    list.onItemRender.DisconnectAll();
    list.onItemRender.Connect([&](int, Node&) { ++renders; });

    // From the middle of the list, half a line a frame, which reaches the end of neither.
    const auto listOf = [&](std::uint32_t count) {
        // `count` is copied into `prepare` because the parameter is gone by the time it runs; the
        // screen and the list outlive both contenders.
        return Contender{.run = [&] { screen.game.Step(kFrames); },
                         .prepare =
                             [&, count] {
                                 // The count comes first, as a normalized position depends on the
                                 // content's length.
                                 list.SetNumItems(count);
                                 list.SetVerticalNormalizedPosition(0.5f);
                                 list.SetVelocity({0, 900});
                                 screen.game.Step();
                             }};
    };
    const Contender longList = listOf(100'000), shortList = listOf(100);

    for (const Contender& each : {shortList, longList}) {
        each.prepare();
        // Preparing binds items as well, so the counter starts again after it.
        renders = 0;
        Require(test::CountAllocations(each.run) == 0, "a frame allocates nothing");
        // Items are 30 high and move 15 a frame, so 60 frames cover 900, which is 30 new items.
        Require(renders == kFrames / 2, "both bind an item every other frame");
        Require(screen.Content().ChildCount() == 16, "both have the same item objects");
    }
    Compare("scroll.long", longList, "100-items", shortList);
}

}  // namespace overture::bench
