/*
 * Plays clips through a VideoPlayer in a headless game and checks what reaches its render target,
 * how often it signals an end and what is logged. The fixture writes a clip into the streaming
 * folder, hands the file to the player and steps the game until playing stops. Playback advances
 * only as the tests step the game, while the pictures are due by real time.
 */
#include <algorithm>
#include <thread>

#include <gmock/gmock.h>

#include "engine/base/Strings.h"
#include "engine/media/VideoPlayer.h"
#include "engine/scene/Node.h"
#include "engine/task/Clock.h"
#include "support/Media.h"
#include "support/Pixels.h"
#include "support/TestGame.h"

namespace overture::engine {
namespace {

using namespace ::testing;

class Video : public Test {
protected:
    Video() {
        player->SetTarget(target);
        player->ended.Connect([this] { ++endings; });
    }

    void Play(std::string_view content) {
        game.WriteStreaming("clip", content);
        player->SetFile(System::StreamingFolder() / "clip");
        player->Play();
    }

    // Waits for the player to stop, for whatever reason, so it serves clips that run out and files
    // that cannot be played alike.
    void AwaitEnd() {
        game.StepUntil([this] { return !player->IsPlaying(); });
    }

    static std::string Logo() {
        return std::string(AsText(ReadFile(test::SourceFolder() / "sample/streaming/logo.mp4")));
    }

    test::TestGame game{test::Headless(16, 16)};
    std::shared_ptr<RenderTexture> target = std::make_shared<RenderTexture>(TextureDescriptor{54, 96});
    Ref<VideoPlayer> player = Node::Create("Video")->Add<VideoPlayer>();
    int endings = 0;
};

TEST_F(Video, ShowsItsPicturesInOrderByTheWallClock) {
    // With game time standing still, pictures can only advance if the player goes by real time.
    Clock::SetScale(0);
    const double start = Clock::RealNow();
    // At 5 pictures a second each lasts 0.2 s. Grey 180 is the third, so it is due (180 / 60 - 1)
    // * 0.2 = 0.4 s after the start, and the fourth ends at 0.8 s.
    Play(test::GreyVideo({60, 120, 180, 240}, 5));

    std::vector<int> shown;
    while (player->IsPlaying()) {
        game.Step(1, 100);
        const Rgba pixel = target->Read().At(27, 48);
        // Alpha 0 means that no picture has been drawn into the target yet.
        if (pixel.a == 0) continue;
        // A slow frame may miss a picture, but none comes early.
        EXPECT_GE(Clock::RealNow() - start, (pixel.r / 60 - 1) * 0.2);
        shown.push_back(pixel.r);
    }
    EXPECT_GE(Clock::RealNow() - start, 0.8);
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    EXPECT_THAT(shown, Each(AnyOf(60, 120, 180, 240)));
    EXPECT_EQ(shown.back(), 240);
    // Further frames would reveal an end that is signalled twice.
    game.Step(3);
    EXPECT_EQ(endings, 1);
    EXPECT_THAT(game.Logged().Errors(), IsEmpty());
}

TEST_F(Video, KeepsItsPaceWhenFramesAreSlow) {
    // These are 200 pictures of grey 100, which at 1000 a second last 0.2 s. One sleep below is as
    // long as the whole clip, so pictures have to be skipped.
    Play(test::GreyVideo(std::vector(200, 100), 1000));
    game.StepUntil([this] { return target->Read().At(0, 0).a != 0; });
    int frames = 0;
    for (; player->IsPlaying(); ++frames) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        game.Step();
    }
    EXPECT_LT(frames, 20) << "picture by picture it would take 50";
}

TEST_F(Video, ACompressedFilePlaysUprightInColourAndWithItsSound) {
    const test::SoundRecorder recorder;
    player->SetFile(test::SourceFolder() / "tests/engine/media/files/flag.mp4");
    player->Play();
    AwaitEnd();

    // The two probes lie near opposite edges of the 96 rows, so a flipped picture would swap red
    // and blue.
    EXPECT_THAT(target->Read().At(27, 90), test::IsNear(0xFF0000, 6));
    EXPECT_THAT(target->Read().At(27, 6), test::IsNear(0x0000FF, 6));
    EXPECT_THAT(recorder.Heard(), Contains(Gt(0.05f)));
    EXPECT_THAT(game.Logged().Errors(), IsEmpty());
}

TEST_F(Video, WhatCannotBePlayedIsLoggedAndEnds) {
    const std::string elsewhere = (test::SourceFolder() / "sample/streaming/logo.mp4").string();
    const std::string onlySound(
        AsText(ReadFile(test::SourceFolder() / "sample/resources/Music/Loading.ogg")));
    const std::string playlist =
        "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n" + elsewhere + "\n#EXT-X-ENDLIST\n";
    // The rate in the clip's header is a fraction: F1:1 is one picture a second, F1:3600 one an
    // hour.
    const std::string anHourEach = ReplaceAll(test::GreyVideo(std::vector(60, 100), 1), "F1:1", "F1:3600");
    for (const std::string& content : {std::string(), std::string("no video"), Logo().substr(0, 300),
                                       Logo().substr(0, 6000), onlySound, playlist, anHourEach}) {
        Play(content);
        AwaitEnd();
    }
    for (const Path& file : {System::StreamingFolder() / "missing", System::StreamingFolder() / "", Path()}) {
        player->SetFile(file);
        player->Play();
        AwaitEnd();
    }
    // Seven contents and three paths make ten attempts, each with one end and one error.
    EXPECT_EQ(endings, 10);
    EXPECT_THAT(game.Logged().Errors(), AllOf(SizeIs(10), Each(HasSubstr("cannot play"))));
}

TEST_F(Video, StopsWithoutEndingWhenItsNodeOrTheGameGoes) {
    Play(Logo());
    // No frame is stepped before the check, so deactivating the node has to stop the player at
    // once.
    player->GetNode().SetActive(false);
    EXPECT_FALSE(player->IsPlaying());

    player->GetNode().SetActive(true);
    Play(Logo());
    game.StepUntil([this] { return target->Read().At(0, 0).a != 0; });
    target.reset();
    game.Shutdown();
    EXPECT_EQ(endings, 0);
}

}  // namespace
}  // namespace overture::engine
