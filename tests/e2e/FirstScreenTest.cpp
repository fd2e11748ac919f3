#include "e2e/SampleGame.h"

namespace overture::test {
namespace {

using FirstScreen = SampleGame;

TEST_F(FirstScreen, ItsTextsFollowTheLanguageSwitch) {
    Play({"wait Content version", "wait Stage 5", "click 中文", "wait 破晓群山", "wait 第 5 关", "quit"});
    Play({"wait Content version", "wait 第 1 关", "click English", "wait The Waking Peaks", "quit"});
}

TEST_F(FirstScreen, TheRemoteConsoleListensOnlyWhenAskedAndRunsTheCommand) {
    EXPECT_THAT(Play({"wait Content version", "quit"}), testing::Not(testing::HasSubstr("Listen URL")));

    engine::ReplaceFile(OwnGame() / "resources/CDebugSettings.settings",
                        R"({"routeProbeAddress": "127.0.0.1", "_port": 0})");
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
