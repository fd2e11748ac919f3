/*
 * Runs the splash page through a card followed by videos, and checks what is on screen, what is
 * playing and what gets logged. The fixture shows the page first; each test then writes its own
 * manifest through Begin, which starts the sequence and hands back its task. Time passes only as
 * the tests step or await the game, and a ref that turns false tells that its object is gone.
 */
#include "SamplePages.h"
#include "engine/task/Clock.h"
#include "launcher/GameAdvice.h"
#include "launcher/GameLogo.h"
#include "launcher/LauncherSplashPage.h"
#include "support/Media.h"
#include "support/Throws.h"

namespace overture {
namespace {

using namespace ::testing;
using test::IsNear;

class Splash : public test::DrawnSamplePages {
protected:
    Task<> Begin(std::string_view manifest) {
        game.WriteResource("game-manifest.json", manifest);
        return page->WaitShow();
    }

    Ref<LauncherSplashPage> page = Pages().Show<LauncherSplashPage>();
    Ref<GameLogo> logo = Front().GetBelow<GameLogo>(engine::Among::All);
    Ref<VideoPlayer> player = Front().GetBelow<VideoPlayer>(engine::Among::All);
};

TEST_F(Splash, TheSampleShowsItsCardForAboutTwoSecondsAndThenItsLogo) {
    const Task<> splash = Begin(R"({"gameadvice": "PlayWell", "splash": "logo.mp4"})");
    const Ref card = Front().GetBelow<GameAdvice>();
    game.Step(5, 0.1f);
    EXPECT_TRUE(user.Sees("Play well"));
    EXPECT_THAT(PixelOf(*card->GetNode().Find("Card/Emblem"), {0, -30}), IsNear(kGold));
    EXPECT_FALSE(player->IsPlaying());

    while (card) game.Step(1, 0.1f);
    EXPECT_NEAR(engine::Clock::Now(), 2, 0.35);
    EXPECT_TRUE(player->IsPlaying());
    game.Await(splash);
    EXPECT_FALSE(logo);
    EXPECT_THAT(game.Logged().Errors(), IsEmpty());
}

TEST_F(Splash, ACardKeepsTheDefaultTimes) {
    game.WriteResource("GameAdvice/Plain.template",
                       R"({"active": false, "position": [5, 5, 5], "components": [
        {"type": "OpacityGroup"}, {"type": "GameAdvice", "anim": "."},
        {"type": "GameAdviceAnimation", "canvasGroup": "."}]})");
    Begin(R"({"gameadvice": "Plain"})").Forget();
    const Ref fade = Front().GetBelow<OpacityGroup>();
    // The template sits at 5, 5, 5, so zero proves that the position is reset when the card is
    // shown.
    EXPECT_EQ(fade->GetNode().LocalPosition(), Vec3(0));

    std::vector<float> opacities;
    // Each opacity is read before a half-second step, so a change of 0.25 per sample means a fade
    // of two seconds.
    for (; fade; game.Step(1, 0.5f)) opacities.push_back(fade->Opacity());
    // The fade-out takes its first step in the frame in which the card's time is up.
    EXPECT_THAT(opacities, ElementsAre(0, 0.25, 0.5, 0.75, 1, 1, 1, 0.75, 0.5, 0.25));
}

TEST_F(Splash, VideosPlayInOrderOnTheScreenAndFaultyOnesAreSkipped) {
    game.WriteStreaming("first", test::GreyVideo({80}, 10));
    game.WriteStreaming("damaged", "no video");
    game.WriteStreaming("last", test::GreyVideo({200, 200}, 1));
    const Task<> splash = Begin(R"({"splash": "first, missing,,damaged , last"})");
    EXPECT_EQ(logo->WaitPlay(), logo->WaitPlay());
    // A weak pointer does not keep the target alive, so it can tell at the end whether the player
    // let go of it.
    const std::weak_ptr target = player->Target();

    game.StepUntil([&] { return player->File().filename() == "missing"; });
    // 0x50 is 80, the grey of the first video: its last picture stays up while the next entry is
    // being tried.
    EXPECT_THAT(PixelOf(Front()), IsNear(0x505050));
    game.StepUntil([&] { return PixelOf(Front()).r > 190; });
    EXPECT_FALSE(splash.IsDone());

    game.Await(splash);
    game.Step();
    EXPECT_TRUE(target.expired());
    EXPECT_THAT(game.Logged().Errors(), ElementsAre(HasSubstr("streaming/missing"), HasSubstr("streaming/:"),
                                                    HasSubstr("streaming/damaged")));
}

TEST_F(Splash, EndsWhenTheManifestNamesNothing) {
    game.Await(Begin("{}"));
}

TEST_F(Splash, AMissingCardEndsItWithoutLogos) {
    EXPECT_TRUE(Begin(R"({"gameadvice": "Gone", "splash": "logo.mp4"})").IsDone());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_THAT(game.Logged().Errors(), ElementsAre(HasSubstr("GameAdvice Not Found template :Gone")));
}

TEST_F(Splash, AStartBeyondTheListFails) {
    // The list has one entry, so index 1 is already one past its end.
    TypeOf<GameLogo>().FindField("curPlayIndex")->Set(engine::Value::Of(logo), engine::Value::Of(1));
    EXPECT_THAT([&] { Begin(R"({"splash": "logo.mp4"})").Result(); }, test::Fails<OutOfRangeError>());
}

}  // namespace
}  // namespace overture
