/*
 * Plays the sample game's first screen from outside, in a separate player process: scripted steps
 * go in, and the exit status, the log and a screenshot come back. Play() runs a script to its end
 * and throws unless it succeeded, so a test made only of Play() calls needs no expectations. A
 * Process is used where the test has to act while the player runs. Runs within one test share the
 * persistent folder, so what one run stores is there for the next.
 */
#include <thread>

#include "e2e/SampleGame.h"
#include "engine/media/Images.h"
#include "support/VirtualDisplay.h"

namespace overture::test {
namespace {

using FirstScreen = SampleGame;

TEST_F(FirstScreen, ItsTextsFollowTheLanguageSwitch) {
    // The second run still gets "--language en" from options_, so its first Chinese text can only
    // come from the choice that this run stored.
    Play({"wait Content version", "wait Stage 5", "click 中文", "wait 破晓群山", "wait 第 5 关", "quit"});
    Play({"wait Content version", "wait 第 1 关", "click English", "wait The Waking Peaks", "quit"});
}

TEST_F(FirstScreen, FollowsTheSystemLanguageUntilThePlayerChoosesOne) {
    // In options_ a value directly follows its option's name, so one past the name is the value to
    // overwrite. The iterator holds as long as nothing is inserted into options_.
    const auto language = std::ranges::find(options_, "--language") + 1;
    *language = "en";
    Play({"wait Stage 5", "quit"});
    *language = "cn";
    Play({"wait 第 5 关", "click English", "wait Stage 5", "quit"});
    // The option still says "cn" here; English now comes from the click in the run before.
    Play({"wait Stage 5", "quit"});
}

TEST_F(FirstScreen, ItsListFollowsAFingerInAWindow) {
    const VirtualDisplay display;
    // This has to happen before Command() copies options_, since xdotool can only find and drag a
    // real window.
    std::erase(options_, "--headless");
    const Path picture = folder_ / "dragged.png";
    Process player(Command({"wait Stage 4", "wait Stage 12", "screenshot " + picture.native(), "quit"}));
    player.WaitForOutput("taking over");
    // With --sync the search waits until the window exists, and --shell prints one KEY=VALUE pair
    // on each line.
    const std::string geometry =
        RunProgram({"xdotool", "search", "--sync", "--name", "Overture", "getwindowgeometry", "--shell"});
    const auto corner = [&](std::string_view key) {
        // The key starts with a line break so that it matches only at the head of a line: in
        // "\nX=12\n" the number starts 3 characters on and ends before the next break.
        const std::size_t start = geometry.find(key) + key.size();
        return std::stoi(geometry.substr(start, geometry.find('\n', start) - start));
    };
    const int left = corner("\nX="), top = corner("\nY=");

    // Up the list, from its foot to its head. Points on the screen, unlike those in the window, can still be
    // reached once the window has closed. The launcher's page may cover the list at first.
    const auto moveTo = [&](Words& command, int y) {
        command.insert(command.end(), {"mousemove", std::to_string(left + 270), std::to_string(top + y)});
    };
    // The player quits by itself once its script has seen Stage 12, which ends the loop early; 20
    // drags are the limit.
    for (int tries = 0; tries < 20 && !player.HasEnded(); ++tries) {
        Words drag = {"xdotool"};
        moveTo(drag, 880);
        drag.insert(drag.end(), {"mousedown", "1"});
        // The pauses spread the 270 pixels of the drag over time, so that it is a movement and not
        // a single jump.
        for (const int y : {860, 800, 720, 640, 610}) {
            drag.insert(drag.end(), {"sleep", "0.05"});
            moveTo(drag, y);
        }
        drag.insert(drag.end(), {"mouseup", "1"});
        RunProgram(drag);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_EQ(player.Wait(), 0) << player.Output();
    const engine::Bitmap shown = engine::DecodeImage(engine::ReadFile(picture));
    EXPECT_EQ(shown.Width(), 540);
    EXPECT_EQ(shown.Height(), 960);
}

TEST_F(FirstScreen, TheRemoteConsoleListensOnlyWhenAskedAndRunsTheCommand) {
    EXPECT_THAT(Play({"wait Content version", "quit"}), testing::Not(testing::HasSubstr("Listen URL")));

    engine::ReplaceFile(OwnGame() / "resources/CDebugSettings.settings",
                        R"({"routeProbeAddress": "127.0.0.1", "_port": 0})");
    // There are no steps and hence no "quit", so the player keeps running until the signal below.
    // Port 0 lets the system pick a free port, which is why the address has to be read from the
    // log.
    Process player(Command({}, {"--set", "Sample.RemoteLog=1"}));
    player.WaitForOutput("taking over");
    const std::string log = player.Output();
    const std::size_t start = log.find("http://", log.rfind("Listen URL"));
    const std::string url = log.substr(start, log.find('\n', start) - start);
    const auto post = [&](const char* request) {
        return RunProgram({"curl", "--silent", "--noproxy", "*", "--data", request, url});
    };

    EXPECT_THAT(post(R"({"IsGetSubSystem": true})"), testing::HasSubstr(R"("StartUp","Screens")"));
    EXPECT_THAT(post(R"({"Cmd": "sample.GameMain.SetLanguage cn"})"),
                testing::HasSubstr(R"("cmdExecuteSuccess":true)"));
    player.WaitForOutput("Language set to : [cn]");
    player.Signal();
    EXPECT_EQ(player.Wait(), 0) << player.Output();
}

}  // namespace
}  // namespace overture::test
