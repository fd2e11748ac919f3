/*
 * Checks when component callbacks run as nodes are created, moved, switched on and off, and
 * destroyed. A probe component passes each callback to a replaceable function, which by default
 * appends "node.callback" to a story that the tests compare as a whole. Frames advance only when a
 * test calls Step, so a test can tell what happens at once from what waits for the frame. One test
 * makes random changes from inside the callbacks, and the last one follows the arithmetic of
 * anchored rectangles.
 */
#include <random>

#include <gmock/gmock.h>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/task/Clock.h"
#include "engine/task/MainQueue.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

using test::Fails;

/// Reports each of its callbacks.
struct Probe : Component {
    // Must be set before the first probe is created, since calling an empty std::function throws.
    // The fixture's constructor sees to that.
    static inline std::function<void(Probe&, std::string_view)> report;
    bool seenRunning = false;

    void OnCreate() override { report(*this, "create"); }
    void OnEnable() override { report(*this, "enable"); }
    void OnStart() override { report(*this, "start"); }
    void OnUpdate() override { report(*this, "update"); }
    void OnLateUpdate() override { report(*this, "late"); }
    void OnDisable() override { report(*this, "disable"); }
    void OnDestroy() override { report(*this, "destroy"); }
};

class Nodes : public testing::Test {
protected:
    Nodes() {
        Probe::report = [this](Probe& probe, std::string_view callback) {
            story_ += fmt::format("{}.{} ", probe.GetNode().Name(), callback);
        };
    }

    // Empties the story as it returns it, so each expectation covers only what happened since the
    // last call.
    std::string Story() { return std::exchange(story_, {}); }
    // The word is taken by value because the coroutine outlives the call that starts it.
    Task<> Tell(Task<> awaited, std::string word) {
        co_await awaited;
        story_ += word;
    }

    std::string story_;
    // Declared after the story and so destroyed before it, which means that a probe reporting
    // while the game is torn down still has a story to write to.
    test::TestGame game_;
};

TEST_F(Nodes, AFrameRunsItsPhasesInOrder) {
    const Ref node = Node::Create("a");
    node->Add<Probe>();
    EXPECT_EQ(Story(), "a.create a.enable ");

    Tell(Clock::EndOfFrame(), "end ").Forget();
    Tell(Clock::NextFrame(), "timer ").Forget();
    MainQueue::Post([&] { story_ += "queue "; });
    // Only marks the node. It still runs through the whole frame and goes after the end-of-frame
    // waiters, so the reference holds until then.
    node->Destroy();
    EXPECT_TRUE(node);
    game_.Step();
    EXPECT_EQ(Story(), "queue a.start a.update timer a.late end a.disable a.destroy ");
    EXPECT_FALSE(node);
    EXPECT_THAT([&] { node->Name(); }, Fails<NullValueError>("Node"));
}

TEST_F(Nodes, ComponentsWakeWhenTheirNodeIsFirstActiveInAScene) {
    const Ref parent = Node::Create("parent");
    parent->SetActive(false);
    const Ref child = Node::Create("child", parent);
    const Ref probe = child->Add<Probe>();
    probe->SetEnabled(false);
    // This node is itself inactive, so its probe is never created and says nothing when the parent
    // is destroyed.
    Node::Create("never", parent)->SetActive(false);
    parent->Find("never")->Add<Probe>();
    game_.Step();
    EXPECT_EQ(Story(), "");

    // The child becomes active here, so its probe is created even though it is disabled. Enabling
    // follows separately, and start waits for the next frame.
    parent->SetActive(true);
    probe->SetEnabled(true);
    parent->SetActive(false);
    // Takes the child out of the inactive parent, which enables the probe again and also spares it
    // when the parent is destroyed below.
    child->SetParent({});
    EXPECT_EQ(Story(), "child.create child.enable child.disable child.enable ");
    parent->DestroyNow();
    probe->Destroy();
    game_.Step();
    EXPECT_EQ(Story(), "child.start child.update child.late child.disable child.destroy ");
    EXPECT_TRUE(child && !child->Get<Probe>());
}

TEST_F(Nodes, AFailingComponentIsLoggedAndTheFrameGoesOn) {
    for (const char* name : {"a", "b"}) Node::Create(name)->Add<Probe>();
    Probe::report = [](Probe& probe, std::string_view callback) {
        if (callback == "update") throw Error(probe.GetNode().Name());
    };
    game_.Step();
    EXPECT_THAT(game_.Logged().Errors(), testing::ElementsAre("Error: a", "Error: b"));
}

TEST_F(Nodes, CallbacksMayDoAnythingToTheTree) {
    // The fixed seed makes each run repeat the same sequence, so a failure can be reproduced.
    std::mt19937 random(7);
    std::vector<Ref<Node>> nodes{Ref<Node>()};
    int created = 0, destroyed = 0, budget = 0;
    const auto meddle = [&] {
        // Changes trigger callbacks, which make further changes. The budget ends this recursion
        // after 20 changes in a frame.
        if (--budget < 0) return;
        std::erase(nodes, nullptr);
        // An empty reference is always among the choices, so the list is never empty. When it is
        // picked as the first node, a new root is made.
        nodes.emplace_back();
        // These are copies, because nested changes may move or erase the list's elements while
        // this one is still running.
        const Ref<Node> a = nodes[random() % nodes.size()], b = nodes[random() % nodes.size()];
        const Ref<Probe> probe = a ? a->Get<Probe>() : nullptr;
        switch (a ? random() % 12 : 0) {
            case 1: return a->DestroyNow();
            case 2: return a->Destroy();
            case 3: return a->SetActive(random() % 4 != 0);
            // A node can't move below itself, so where the target lies within it, it is kept
            // across scenes instead.
            case 4: return b && b->IsWithin(*a) ? a->KeepAcrossScenes() : a->SetParent(b);
            case 5: return probe ? probe->SetEnabled(!probe->IsEnabled()) : void();
            case 6: return probe ? probe->DestroyNow() : void();
            // Also taken by 0 and by 7 to 11, so half of the draws create a node. The reference is
            // copied out first, since Add wakes the probe and its callback may reallocate the
            // list.
            default: Ref(nodes.emplace_back(Node::Create("n", a)))->Add<Probe>();
        }
    };
    Probe::report = [&](Probe& probe, std::string_view callback) {
        created += callback == "create";
        destroyed += callback == "destroy";
        // Start, update, late update and disable may only come between an enable and the matching
        // disable. The other callbacks must find the probe not running.
        const bool needsRunning = callback != "create" && callback != "enable" && callback != "destroy";
        EXPECT_EQ(probe.seenRunning, needsRunning) << callback;
        if (callback == "enable" || callback == "disable") probe.seenRunning = callback == "enable";
        if (random() % 2 == 0) meddle();
    };
    for (int frame = 0; frame < 500; ++frame) {
        budget = 20;
        meddle();
        game_.Step();
    }
    // With no budget left, the callbacks during shutdown change nothing more.
    budget = 0;
    EXPECT_THAT(game_.Logged().Errors(), testing::IsEmpty());
    // Shuts down here rather than in the fixture, while the locals that the report refers to still
    // exist and before the counts are compared.
    game_.Shutdown();
    EXPECT_GT(created, 500);
    EXPECT_EQ(destroyed, created);
}

TEST_F(Nodes, OneThatMovesIntoADyingTreeHearsOfItsOwnDestruction) {
    const Ref parent = Node::Create("parent");
    const Ref stray = Node::Create("stray");
    Node::Create("child", parent)->Add<Probe>();
    stray->Add<Probe>();
    Story();

    // Keeps a copy of the fixture's report, taken before the assignment replaces it. The stray
    // node then moves under the parent while the parent is being destroyed.
    Probe::report = [&, tell = Probe::report](Probe& probe, std::string_view callback) {
        tell(probe, callback);
        if (callback == "destroy") stray->SetParent(parent);
    };
    parent->DestroyNow();
    EXPECT_EQ(Story(), "child.disable child.destroy stray.disable stray.destroy ");
    EXPECT_FALSE(stray);
}

TEST_F(Nodes, ANodeCannotMoveBelowItself) {
    const Ref top = Node::Create("top");
    const Ref leaf = Node::Create("leaf", Node::Create("middle", top));
    EXPECT_THAT([&] { top->SetParent(leaf); }, Fails<InvalidOperationError>("top/middle/leaf"));
}

TEST_F(Nodes, ALayoutRectangleFollowsItsAnchors) {
    const Ref parent = Node::Create("parent")->Add<LayoutRect>();
    parent->SetSize({200, 100});
    parent->GetNode().SetLocalScale({2, 2, 1});
    const Ref bar = Node::Create("bar", parent->GetNode())->Add<LayoutRect>();
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0, 1});
    bar->SetSizeOffset({-20, 30});
    bar->SetAnchoredPosition({10, -5});
    // Anchored to the parent's top edge, the bar is 200 - 20 = 180 wide and 30 high. Its left is
    // -100 + 10 = -90 and its top is 50 - 5 = 45. The parent's scale doesn't count in its own
    // space.
    EXPECT_EQ(bar->BoundsIn(parent->GetNode()), (Bounds{{-90, 15, 0}, {90, 45, 0}}));

    parent->SetSize({400, 100});
    // The width is now 400 - 20 = 380, from -190 to 190, and the scale of 2 doubles it in world
    // space.
    EXPECT_EQ(bar->WorldBounds(), (Bounds{{-380, 30, 0}, {380, 90, 0}}));
    bar->GetNode().SetWorldPosition({0, 0, 0});
    // The pivot now sits at the parent's centre, 200 right of and 50 below the top left corner
    // that it is measured from.
    EXPECT_EQ(bar->AnchoredPosition(), Vec2(200, -50));
}

}  // namespace
}  // namespace overture::engine
