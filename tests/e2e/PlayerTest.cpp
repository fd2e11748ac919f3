#include "e2e/SampleGame.h"

namespace overture::test {
namespace {

using testing::HasSubstr;

using Player = SampleGame;

TEST_F(Player, BadInputGivesOneClearLine) {
    const Path file = folder_ / "host.json";
    const std::tuple<Words, Words, int, std::string> cases[] = {
        {{}, {"--colour"}, 2, "--colour"},
        {{}, {"--platform", "toaster"}, 2, "toaster"},
        {{}, {"--set", "ShowSplash"}, 2, "KEY=VALUE"},
        {{}, {"--game", folder_ / "nowhere"}, 2, "nowhere"},
        {{"dance"}, {}, 2, "\"dance\" is not a step"},
        {{}, {"--data", file / "data"}, 1, file},
        {{}, {"--game", folder_.Get()}, 1, "no scene Boot"},
    };
    for (const auto& [steps, options, status, named] : cases) {
        Process player(Command(steps, options));
        EXPECT_EQ(player.Wait(), status) << named;
        EXPECT_THAT(player.Output(),
                    testing::AllOf(HasSubstr(named), testing::MatchesRegex("player: [^\n]*\n")));
    }
}

TEST_F(Player, WithoutADisplaySaysThatItCanRunHeadless) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::erase(options_, "--headless");
    Process player(Command({"quit"}));
    EXPECT_EQ(player.Wait(), 1);
    EXPECT_THAT(player.Output(),
                HasSubstr("player: no graphics device with OpenGL ES 3.0: there is no display to "
                          "open a window on; --headless runs without one\n"));
}

TEST_F(Player, AStepLeftAtTheQuitFailsAndShowsWhatWasVisible) {
    Process player(Command({"click No", "wait a miracle"}, {"--network", "none", "--set", "ResMode=2"}));
    EXPECT_EQ(player.Wait(), 1);
    EXPECT_THAT(player.Output(), testing::ContainsRegex("\"wait a miracle\".*Reading the manifest"));
}

TEST_F(Player, StartsWithAFileWhereItsLogBelongs) {
    engine::ReplaceFile(folder_ / "data/Tessavane", "not a folder");
    EXPECT_THAT(Play({"wait Content version 1", "quit"}),
                HasSubstr("Tessavane is no folder, and is set aside as"));
    EXPECT_EQ(engine::ReadTextFile(folder_ / "data/Tessavane.damaged"), "not a folder");
    EXPECT_TRUE(engine::IsFile(folder_ / "data/Tessavane/0.1.5/0/_Indexer_"));
}

}  // namespace
}  // namespace overture::test
