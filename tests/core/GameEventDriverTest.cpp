#include <thread>

#include <gmock/gmock.h>

#include "core/events/GameEventDriver.h"
#include "core/events/IRegisterBridge.h"
#include "engine/reflect/Module.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Template.h"
#include "engine/task/CompletionSource.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using Bus = GameEventDriver;

/// Handlers write their names into it.
struct Roll {
    std::string* calls;
};
struct OtherRoll : Roll {};

void CallA(Roll roll) {
    *roll.calls += "a";
}
void CallB(Roll roll) {
    *roll.calls += "b";
}

struct Listener : Component {
    void Hear(const Roll& roll) { *roll.calls += GetNode().Name(); }
};

std::string Raise() {
    std::string calls;
    Bus::Invoke(Roll{&calls});
    return calls;
}

TEST(GameEvent, ReachesTheHandlersOfItsTypeInOrderUntilTheyAreUnregistered) {
    EXPECT_EQ(Raise(), "");
    EXPECT_THROW(Bus::RegisterEvent<Roll>(decltype (&CallA)()), NullValueError);
    Bus::RegisterEvent<OtherRoll>(CallB);
    for (const auto handler : {CallA, CallB, CallA}) Bus::RegisterEvent<Roll>(handler);
    EXPECT_EQ(Raise(), "aba");

    Bus::UnregisterEvent<Roll>(CallA);
    EXPECT_EQ(Raise(), "ab");
    Bus::UnregisterEvent<Roll>(CallA);
    Bus::UnregisterEvent<Roll>(CallA);
    EXPECT_EQ(Raise(), "b");
}

TEST(GameEvent, TellsMethodsApartByTheirObjectsAndSparesDestroyedOnes) {
    TestGame game;
    std::vector<Listener*> listeners;
    for (const char* name : {"x", "y", "z"}) {
        listeners.push_back(Node::Create(name)->Add<Listener>().Get());
        Bus::RegisterEvent<Roll>({listeners.back(), &Listener::Hear});
    }
    Bus::UnregisterEvent<Roll>({listeners[0], &Listener::Hear});
    EXPECT_EQ(Raise(), "yz");

    listeners[1]->GetNode().Destroy();
    game.Step(2);
    EXPECT_EQ(Raise(), "z");
}

TEST(GameEvent, GoesOnWithTheHandlersThatItBeganWithAndStopsAtAFailure) {
    const GameEventHandler<Roll> once = [&once](Roll roll) {
        Bus::UnregisterEvent<Roll>(once);
        Bus::UnregisterEvent<Roll>(CallA);
        Bus::RegisterEvent<Roll>(CallB);
        *roll.calls += "once";
    };
    Bus::RegisterEvent<Roll>(once);
    Bus::RegisterEvent<Roll>(CallA);
    EXPECT_EQ(Raise(), "oncea");

    Bus::RegisterEvent<Roll>([](Roll) { throw Error("broken"); });
    Bus::RegisterEvent<Roll>(CallA);
    std::string calls;
    EXPECT_THAT([&] { Bus::Invoke(Roll{&calls}); }, Fails("broken"));
    EXPECT_EQ(calls, "b");
}

TEST(GameEvent, LosesNoRegistrationBetweenThreads) {
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([] {
            for (int j = 0; j < 200; ++j) Bus::RegisterEvent<Roll>(CallA);
        });
    }
    threads.clear();
    EXPECT_EQ(Raise().size(), 800);
}

TEST(GameTask, AwaitsEachHandlerBeforeTheNextAndStopsAtAFailure) {
    std::string calls;
    EXPECT_TRUE(Bus::InvokeTask(Roll{&calls}).IsDone());

    CompletionSource<> slow;
    const GameTaskHandler<Roll> waiting = [&](Roll) { return slow.GetTask(); };
    Bus::RegisterTask<Roll>([](Roll roll) { return CallA(roll), Task<>(); });
    Bus::RegisterTask<Roll>(waiting);
    Bus::RegisterTask<Roll>([](Roll roll) { return CallB(roll), Task<>::Completed(); });

    const Task<> raise = Bus::InvokeTask(Roll{&calls});
    EXPECT_EQ(calls, "a");
    EXPECT_FALSE(raise.IsDone());
    slow.Complete();
    EXPECT_EQ(calls, "ab");
    raise.Result();

    slow = {};
    slow.Fail(Error("broken"));
    EXPECT_THAT([&] { Bus::InvokeTask(Roll{&calls}).Result(); }, Fails("broken"));
    Bus::UnregisterTask<Roll>(waiting);
    Bus::InvokeTask(Roll{&calls}).Result();
    EXPECT_EQ(calls, "abaab");
}

struct FailingOnce : IRegisterBridge {
    static void Describe(TypeBuilder<FailingOnce>& type) {
        type.Name("GameEvent.___Injected___").Base<IRegisterBridge>();
    }
    void StaticRegister() override {
        if (++runs == 1) throw Error("not yet");
    }
    static inline int runs = 0;
};

TEST(GameEventDriver, InitializesAModuleUntilThatSucceeds) {
    Modules::Add("Game", [](Module& module) { module.Add<FailingOnce>(); });
    EXPECT_THAT([] { Bus::Initialize("Game", false); }, Fails("not yet"));
    Bus::Initialize("Game");
    Bus::Initialize("Game");
    EXPECT_EQ(FailingOnce::runs, 2);
}

TEST(GameEventDriver, ThrowsOrLogsForAModuleThatCannotBeUsed) {
    TestGame game;
    const TemporaryFolder folder;
    engine::ReplaceFile(folder / "Damaged.so", "no shared object");
    Modules::SetSearchFolder(folder.Get());
    Modules::Add("Bare", [](Module&) {});

    EXPECT_THAT([] { Bus::Initialize("Missing"); }, Fails<engine::ModuleNotFoundError>());
    EXPECT_THAT([] { Bus::Initialize("Damaged"); }, Fails<engine::BadModuleError>());
    EXPECT_THAT([] { Bus::Initialize("Bare"); },
                Fails<engine::TypeNotFoundError>("GameEvent.___Injected___"));

    for (const char* name : {"Missing", "Damaged", "Bare"}) Bus::Initialize(name, false);
    EXPECT_THAT(game.Logged().Errors(),
                testing::ElementsAre("Not Found Assembly Missing", testing::HasSubstr("Damaged")));
}

TEST(GameEventDriver, KnowsThePartsOfATemplateFromThoseOfAScene) {
    TestGame game;
    game.WriteResource("Box.template", R"({"rect": {}})");
    const auto box = engine::BuiltInResources().Load<engine::Template>("Box");
    EXPECT_TRUE(Bus::IsSceneObj(*box->Root().Layout()));
    EXPECT_FALSE(Bus::IsSceneObj(*box->Root().Copy()->Layout()));
}

}  // namespace
}  // namespace overture::test
