#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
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
    EXPECT_EQ(Scene::FindNode("Hero")->Layer(), 2);
}

TEST(Application, StopsOnFaultySettingsAndNamesTheFile) {
    const TemporaryFolder folder;
    ReplaceFile(folder / "resources/Game.settings", R"({"layers": 7})");
    EXPECT_THAT([&] { TestGame({.system = {.gameFolder = folder.Get()}}); },
                Fails<FormatError>("Game.settings"));
}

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
    EXPECT_FLOAT_EQ(Clock::FrameTime(), 1.0f / 3);
}

}  // namespace
}  // namespace overture::test
