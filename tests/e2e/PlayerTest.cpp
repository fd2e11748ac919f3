/*
 * Checks the player as a command-line program: its exit status, its messages, what it stores and
 * how it ends. Most tests build a command with the fixture, run it as a process of its own and
 * then look at the output or at the files left in the persistent folder. Command() reads options_
 * at the moment it is called, so a test changes the options first. The exit status is 0 for a good
 * end, 1 for a start or script that failed and 2 for input the player cannot accept.
 */
#include <chrono>
#include <thread>

#include "e2e/SampleGame.h"
#include "engine/system/KeyValueStore.h"

namespace overture::test {
namespace {

using testing::HasSubstr;
using testing::Not;

using Player = SampleGame;

TEST_F(Player, BadInputGivesOneClearLine) {
    const Path file = folder_ / "host.json";
    // Each case holds the steps, the extra options, the expected exit status and a text that the
    // message must contain.
    const std::tuple<Words, Words, int, std::string> cases[] = {
        {{}, {"--colour"}, 2, "--colour"},
        {{}, {"--platform", "toaster"}, 2, "toaster"},
        {{}, {"--set", "ShowSplash"}, 2, "KEY=VALUE"},
        {{}, {"--set", "GameSettingsManager_MusicVolume=1"}, 2, "GameSettingsManager_MusicVolume=1.0"},
        {{}, {"--set", "ConnectRemote=on"}, 2, "reads an integer there, such as ConnectRemote=1"},
        {{}, {"--game", folder_ / "nowhere"}, 2, "nowhere"},
        {{"dance"}, {}, 2, "\"dance\" is not a step"},
        {{}, {"--data", file / "data"}, 1, file},
        {{},
         {"--game", folder_.Get()},
         1,
         (folder_ / "resources/Boot.scene is missing: a game's folder holds").native()},
    };
    for (const auto& [steps, options, status, named] : cases) {
        Process player(Command(steps, options));
        EXPECT_EQ(player.Wait(), status) << named;
        // MatchesRegex has to match the whole output, so a second line, or anything before
        // "player: ", fails the case.
        EXPECT_THAT(player.Output(),
                    testing::AllOf(HasSubstr(named), testing::MatchesRegex("player: [^\n]*\n")));
    }
}

TEST_F(Player, SetStoresWhatOvertureReadsAsItReadsItAndSaysOnceOfAnyOtherKey) {
    // ConectRemote is given twice with different values: the notice must appear once, and the
    // later value, 2, must be the one stored.
    const std::string log =
        Play({"quit"}, {"--set", "ConectRemote=1", "--set", "ConectRemote=2", "--set",
                        "GameSettingsManager_MusicVolume=0.5", "--set", "Sample.Level=3"});
    EXPECT_THAT(log,
                HasSubstr("player: Overture reads no key ConectRemote (did you mean ConnectRemote?); it is "
                          "stored for the game's own code\n"));
    // The first and the last occurrence are at the same place only if there is just one.
    EXPECT_EQ(log.find("no key ConectRemote"), log.rfind("no key ConectRemote"));
    EXPECT_THAT(log, HasSubstr("player: Overture reads no key Sample.Level; it is stored"));
    EXPECT_THAT(log, Not(HasSubstr("no key GameSettingsManager_MusicVolume")));

    // Play() has waited for the player to end, so the test can open the same store and read what
    // was left in it.
    engine::KeyValueStore::Open(folder_ / "data/settings.db");
    EXPECT_EQ(engine::KeyValueStore::GetInt("ConectRemote"), 2);
    EXPECT_EQ(engine::KeyValueStore::GetInt("Sample.Level"), 3);
    EXPECT_EQ(engine::KeyValueStore::GetFloat("GameSettingsManager_MusicVolume"), 0.5f);
    engine::KeyValueStore::Close();
}

TEST_F(Player, AStepNamesTheLaunchersTextsByTheirKeysInTheLanguageShown) {
    // GoOnline() comes first because it adds to the options that Play() passes on. The steps then
    // use keys, so they hold although the screen shows Chinese.
    GoOnline();
    Play({"wait LoadingPage_SureDownload", "click GameLoader_YesBtn", "wait Content version 2", "quit"},
         {"--language", "cn"});
}

TEST_F(Player, WithoutADisplaySaysThatItCanRunHeadless) {
    // The player inherits this process's environment, so the variables are cleared before it is
    // started.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::erase(options_, "--headless");
    Process player(Command({"quit"}));
    EXPECT_EQ(player.Wait(), 1);
    EXPECT_THAT(player.Output(),
                HasSubstr("player: no graphics device with OpenGL ES 3.0: there is no display to "
                          "open a window on; --headless runs without one\n"));
}

TEST_F(Player, HeadlessWithoutAScriptIdlesUntilItIsStopped) {
    Words command = Command({});
    // Command() puts the program at 0, "--script" at 1 and its path at 2; erasing from 1 up to 3
    // removes the pair and keeps all the other options.
    command.erase(command.begin() + 1, command.begin() + 3);
    Process player(command);
    player.WaitForOutput("taking over");
    // Drawn in software, 60 frames a second took about three processors.
    const double before = player.ProcessorSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    // One second of processor time in four seconds is a quarter of one processor.
    EXPECT_LT(player.ProcessorSeconds() - before, 1.0);
    player.Signal(SIGINT);
    EXPECT_EQ(player.Wait(), 0) << player.Output();
}

TEST_F(Player, AStepLeftAtTheQuitFailsAndShowsWhatWasVisible) {
    // No step says quit: the game ends on the click on No, while the second step is still waiting.
    // That must give status 1, not 0.
    Process player(Command({"click No", "wait a miracle"}, {"--network", "none", "--set", "ResMode=2"}));
    EXPECT_EQ(player.Wait(), 1);
    EXPECT_THAT(player.Output(), testing::ContainsRegex("\"wait a miracle\".*Reading the manifest"));
}

TEST_F(Player, StartsWithAFileWhereItsLogBelongs) {
    // A plain file now has the name that the player needs for a folder. It must be moved aside
    // with its content kept, and the folder made in its place.
    engine::ReplaceFile(folder_ / "data/Tessavane", "not a folder");
    EXPECT_THAT(Play({"wait Content version 1", "quit"}),
                HasSubstr("Tessavane is set aside as Tessavane.damaged"));
    EXPECT_EQ(engine::ReadTextFile(folder_ / "data/Tessavane.damaged"), "not a folder");
    EXPECT_TRUE(engine::IsFile(folder_ / "data/Tessavane/0.1.5/0/_Indexer_"));
}

}  // namespace
}  // namespace overture::test
