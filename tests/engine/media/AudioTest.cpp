/*
 * Plays clips through audio sources in a test game and compares what a recorder heard with the
 * levels that went in. Many clips hold one constant level per channel, so that volume and mixing
 * show as plain numbers wherever the recording is examined. The tests step the game until a
 * condition holds, then read the recording.
 */
#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>

#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/AssetSource.h"
#include "engine/scene/Node.h"
#include "support/Media.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

using namespace ::testing;

/// A tenth of a second in which each channel holds one level.
std::shared_ptr<AudioClip> Steady(float left, float right, int rate = AudioOutput::kRate) {
    std::vector<float> samples;
    for (int i = 0; i < rate / 10; ++i) samples.insert(samples.end(), {left, right});
    return std::make_shared<AudioClip>(samples, 2, rate);
}

// Counts the samples of all channels together, as the recording does.
constexpr std::size_t kTenthOfASecond = AudioOutput::kRate * AudioOutput::kChannels / 10;

class Audio : public Test {
protected:
    Ref<AudioSource> SourceOf(std::shared_ptr<AudioClip> clip) {
        const Ref source = Node::Create("Sound")->Add<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    // Waits for the source to stop by itself, which a looping source with a playable clip does not
    // do.
    std::vector<float> PlayToTheEnd(Ref<AudioSource> source) {
        source->Play();
        game.StepUntil([&] { return !source->IsPlaying(); });
        AudioOutput::Close();
        return recorder.Heard();
    }

    test::TestGame game;
    test::SoundRecorder recorder;
};

TEST(AudioClip, KeepsItsSamplesAndRefusesAnImpossibleLayout) {
    const std::vector<float> samples{0.5f, -0.5f, 0.25f, 1};
    const AudioClip clip(samples, 2, 8000);
    EXPECT_THAT(clip.Samples(), ElementsAreArray(samples));
    // Counted per channel: four values in two channels make two.
    EXPECT_EQ(clip.SampleCount(), 2u);
    EXPECT_THAT([&] { AudioClip(samples, 0, 8000); }, test::Fails<ArgumentError>());
    EXPECT_THAT([&] { AudioClip(samples, 1, -1); }, test::Fails<ArgumentError>());
}

TEST_F(Audio, SamplesReachTheDeviceAtItsRateAndTheSourcesVolume) {
    const Ref source = SourceOf(Steady(0.5f, -0.25f, 22050));
    source->SetVolume(0.5f);
    const std::vector<float> heard = PlayToTheEnd(source);

    // The clip's 2205 samples per channel must still last a tenth of a second at the device's
    // rate. Left and right alternate, so index 2000 holds 0.5 * 0.5 and index 2001 holds -0.25 *
    // 0.5.
    ASSERT_NEAR(heard.size(), kTenthOfASecond, 8);
    EXPECT_NEAR(heard[2000], 0.25f, 0.001);
    EXPECT_NEAR(heard[2001], -0.125f, 0.001);
    EXPECT_THAT(game.Logged().Errors(), IsEmpty());
}

TEST_F(Audio, LoopsAreMixedAndFollowTheirVolumeUntilTheyStop) {
    const Ref low = SourceOf(Steady(0.125f, 0.125f)), high = SourceOf(Steady(0.5f, 0.5f));
    for (const Ref<AudioSource>& source : {low, high}) {
        source->SetLoop(true);
        source->Play();
    }
    // Counts matching samples over the whole recording, so each stage needs a level not heard
    // before. It asks for more than two clip lengths, which a single pass through the clips cannot
    // give.
    const auto hearsForLong = [&](float level) {
        game.StepUntil([&] {
            const auto isLevel = [&](float sample) { return std::abs(sample - level) < 0.001f; };
            return std::ranges::count_if(recorder.Heard(), isLevel) > 2 * std::ptrdiff_t{kTenthOfASecond};
        });
    };
    // The sum 0.125 + 0.5; next comes 0.125 + 0.5 * 0.5, and at last 0.25 from the louder source
    // alone.
    hearsForLong(0.625f);
    high->SetVolume(0.5f);
    hearsForLong(0.375f);
    low->GetNode().SetActive(false);
    hearsForLong(0.25f);
    // The game now shuts down in mid-play.
}

TEST_F(Audio, ACompressedFilePlaysFromTheResources) {
    game.WriteResource("Theme.ogg",
                       AsText(ReadFile(test::SourceFolder() / "sample/resources/Music/Loading.ogg")));
    SourceOf(BuiltInResources().Load<AudioClip>("Theme"))->Play();
    game.StepUntil([&] { return recorder.Heard().size() > 3 * kTenthOfASecond; });
    EXPECT_THAT(std::ranges::max(recorder.Heard()), AllOf(Gt(0.05f), Lt(0.9f)));
}

TEST_F(Audio, WhatCannotBePlayedEndsInSilenceEvenWhenLooped) {
    game.WriteResource("Damaged.ogg", "OggS and then nothing of the kind");
    game.WriteResource("Empty.ogg", "");
    // The constructor accepts this rate; the refusal comes later, as a logged error that names the
    // clip.
    const auto forged = std::make_shared<AudioClip>(std::vector(1000, 1.0f), 1, 400'000'001);
    forged->SetName("Forged");
    for (const auto& clip : {BuiltInResources().Load<AudioClip>("Damaged"),
                             BuiltInResources().Load<AudioClip>("Empty"),
                             std::make_shared<AudioClip>(std::vector<float>{}, 1, 8000),
                             forged,
                             {}}) {
        const Ref source = SourceOf(clip);
        source->SetLoop(true);
        EXPECT_THAT(PlayToTheEnd(source), IsEmpty());
    }
    // Exactly three errors, in the order of the list: the clip without samples and the null clip
    // end without one.
    EXPECT_THAT(game.Logged().Errors(),
                ElementsAre(HasSubstr("Damaged"), HasSubstr("Empty"), HasSubstr("Forged")));
}

TEST_F(Audio, WithoutADeviceAClipStillRunsItsCourse) {
    AudioOutput::UseDriver("no such driver");
    // The clip is at full level, so an empty recording means that none of it was heard, while the
    // call's return shows that playing still came to an end.
    EXPECT_THAT(PlayToTheEnd(SourceOf(Steady(1, 1))), IsEmpty());
    EXPECT_EQ(game.Logged().Count("no audio device"), 1);
}

}  // namespace
}  // namespace overture::engine
