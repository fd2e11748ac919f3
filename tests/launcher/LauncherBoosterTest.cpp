/*
 * Runs LauncherBooster without its pages, resources or scenes. The fixture fills the static hooks
 * with functions that append a word to steps_, so the order of the boot can be compared as one
 * string. A test writes a manifest, replaces hooks or stored settings as it needs, and then boots.
 */
#include <gmock/gmock.h>

#include "content/ResPackageManager.h"
#include "engine/system/KeyValueStore.h"
#include "launcher/LauncherBooster.h"
#include "support/TestGame.h"
#include "support/TestServer.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using engine::KeyValueStore;

/// The booster alone, with hooks that only note that they were called.
class Booster : public testing::Test {
protected:
    Booster() {
        // The hooks are static and hold a pointer to this fixture, so they must not run after it
        // is gone. The constructor sets them anew for each test, which also undoes what an earlier
        // test replaced.
        const auto noting = [this](const char* step) {
            return [this, step] {
                steps_ += step;
                return Task<>::Completed();
            };
        };
        LauncherBooster::splashPassAsync = noting("splash ");
        LauncherBooster::page_requestShowLauncherPage = [this] { steps_ += "page "; };
        LauncherBooster::onLoadingPageShown = noting("shown ");
        LauncherBooster::resSystem_initalize = noting("resources ");
        LauncherBooster::hotCode_requestLoad = noting("code ");
        LauncherBooster::scene_loadHotRootScene = noting("scene ");
    }

    // The extra text lands behind the entry for a, so it must begin with a comma. Doubled braces
    // are literal ones to the formatter.
    void WriteManifest(std::string_view more = "") {
        game_.WriteResource(
            "game-manifest.json",
            fmt::format(R"({{"develop.default": "false", "env.list": "a", "a": {{"remote": "{}"}}{}}})",
                        server_.Url(), more));
    }

    std::string Boot() {
        // Lets one test boot several times and see the steps of the latest boot alone.
        steps_.clear();
        game_.Await(LauncherBooster::Stuff()->BoostAsync());
        return steps_;
    }

    TestServer server_;
    TestGame game_;
    std::string steps_;
};

TEST_F(Booster, RunsItsStepsInOrderWithoutWaitingForAFrame) {
    WriteManifest();
    // The noting hooks return completed tasks, so the boot can finish within the call, before any
    // frame is stepped.
    EXPECT_TRUE(LauncherBooster::Stuff()->BoostAsync().IsDone());
    EXPECT_EQ(steps_, "splash page shown resources code scene ");
    EXPECT_EQ(server_.RequestCount(), 0);
}

TEST_F(Booster, OnlyTheHooksOfStepsThatRunAreNeeded) {
    // Spaces and capitals do not matter: this still turns the code step off, so its hook may be
    // empty.
    WriteManifest(R"(, "useHotCode": " FALSE ")");
    LauncherBooster::hotCode_requestLoad = nullptr;
    LauncherBooster::page_requestShowLauncherPage = nullptr;
    // A hook that is set but returns an empty task is reported under its own name.
    LauncherBooster::splashPassAsync = [] { return Task<>(); };
    EXPECT_THAT([&] { Boot(); }, Fails<NullValueError>("splashPassAsync"));

    // Without the splash the page request is left out as well, so neither hook is touched.
    KeyValueStore::SetInt("ShowSplash", 0);
    EXPECT_EQ(Boot(), "shown resources scene ");
}

TEST_F(Booster, WithNobodyToAskAFailedConnectionQuits) {
    WriteManifest();
    // Nothing is served for the booster to connect to, and the fixture sets no dialog hook. The
    // default answer of false then leads to quitting before the resource step.
    KeyValueStore::SetInt("ConnectRemote", 1);
    EXPECT_EQ(Boot(), "splash page shown ");
    EXPECT_TRUE(engine::System::IsQuitting());
    EXPECT_EQ(game_.Logged().Count("[LauncherBooster] requestDialog not implement, default return false"), 1);
}

TEST_F(Booster, APlayerWhoLeavesAtAResourceQuestionEndsTheBootAsAQuit) {
    WriteManifest();
    // A GameQuitError ends the boot without reaching the caller and leaves a line in the log,
    // while any other error, like the one below, is passed on.
    LauncherBooster::resSystem_initalize = [this] {
        steps_ += "resources ";
        return Task<>::Failed(std::make_exception_ptr(GameQuitError()));
    };
    EXPECT_EQ(Boot(), "splash page shown resources ");
    EXPECT_EQ(game_.Logged().Count("游戏已退出"), 1);

    LauncherBooster::resSystem_initalize = [] {
        return Task<>::Failed(std::make_exception_ptr(Error("lost")));
    };
    EXPECT_THAT([&] { Boot(); }, Fails("lost"));
}

}  // namespace
}  // namespace overture::test
