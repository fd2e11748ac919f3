/*
 * Starts whole applications on small game folders written by the tests, to check what is read from
 * Game.settings, how faulty files are met and how the main loop keeps time. Constructing TestGame
 * already reads the settings, Start() loads the boot scene, and Run() goes on until the game
 * quits. The tests then look at the engine's static state, such as Scene, System and Clock, while
 * the game is still alive.
 */
#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
#include "engine/system/KeyValueStore.h"
#include "engine/task/Clock.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using namespace engine;

TEST(Application, TakesItsVersionLayersAndBootSceneFromTheGamesSettings) {
    const TemporaryFolder folder;
    ReplaceFile(folder / "resources/Game.settings",
                R"({"version": "3.1.4", "bootScene": "Title", "layers": ["Default", "UI", "Units"]})");
    ReplaceFile(folder / "resources/Title.scene", R"({"nodes": [{"name": "Hero", "layer": "Units"}]})");
    TestGame game({.system = {.gameFolder = folder.Get()}});
    game.App().Start();

    EXPECT_EQ(System::Version(), "3.1.4");
    // A layer's number is its place in the list: Default is 0, UI is 1 and Units is 2.
    EXPECT_EQ(Scene::FindNode("Hero")->Layer(), 2);
}

TEST(Application, StopsOnFaultySettingsAndNamesTheFile) {
    const TemporaryFolder folder;
    ReplaceFile(folder / "resources/Game.settings", R"({"layers": 7})");
    // The constructor itself throws, so Start() is not needed. A number where the list of layers
    // belongs is a format error.
    EXPECT_THAT([&] { TestGame({.system = {.gameFolder = folder.Get()}}); },
                Fails<FormatError>("Game.settings"));
}

TEST(Application, StartsOnDefaultsWhenItsSettingsStoreIsDamaged) {
    const TemporaryFolder folder;
    // It begins like a SQLite file and goes on with 5000 bytes that make no sense as one.
    const std::string damaged = "SQLite format 3" + std::string(5000, '\xAB');
    ReplaceFile(folder / "data/settings.db", damaged);
    ReplaceFile(folder / "game/resources/Game.settings", R"({"bootScene": "Title"})");
    ReplaceFile(folder / "game/resources/Title.scene", R"({"nodes": [{"name": "Hero"}]})");
    {
        TestGame game({.system = {.gameFolder = folder / "game", .persistentFolder = folder / "data"}});
        game.App().Start();

        EXPECT_THAT(game.Logged().Errors(),
                    testing::ElementsAre(testing::HasSubstr("settings.db is damaged")));
        EXPECT_TRUE(Scene::FindNode("Hero"));
        // The default of -1 comes back because the new store is empty. The 0 written next is read
        // again after the game has gone, which shows that the new store reaches the disk.
        EXPECT_EQ(KeyValueStore::GetInt("ShowSplash", -1), -1);
        KeyValueStore::SetInt("ShowSplash", 0);
    }
    EXPECT_EQ(AsText(ReadFile(folder / "data/settings.db.damaged")), damaged);
    KeyValueStore::Open(folder / "data/settings.db");
    EXPECT_EQ(KeyValueStore::GetInt("ShowSplash", -1), 0);
}

// The sleep falls between the end of the first frame and the start of the second, so the second
// frame sees a gap of at least 0.4 seconds.
Task<> HitchAndQuit() {
    co_await Clock::EndOfFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    co_await Clock::NextFrame();
    System::Quit();
}

TEST(Application, RunsUntilTheGameQuitsAndDoesNotMakeUpForAHitch) {
    TestGame game;
    const Task<> script = HitchAndQuit();
    game.App().Run();

    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(Clock::FrameCount(), 2);
    // The gap of 0.4 seconds is cut to a third of a second, and no extra frames are run to catch
    // up.
    EXPECT_FLOAT_EQ(Clock::FrameTime(), 1.0f / 3);
}

}  // namespace
}  // namespace overture::test
