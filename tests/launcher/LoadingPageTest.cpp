/*
 * Checks the launcher's loading page, its rotating backgrounds and its music against the sample's
 * own boot scene and templates. The fixtures load that scene first; the tests then change a page,
 * a job or a setting and step the game, since texts, bar and volume mostly follow over frames.
 * Where a glide is measured midway, the frame time is given so that the distance covered can be
 * worked out. The expected bar values and percentages rest on a job sum of 38 standing for a full
 * bar.
 */
#include <cmath>
#include <numeric>
#include <set>

#include "SamplePages.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/ScreenQuery.h"
#include "launcher/GameLoaderBackground.h"
#include "launcher/LauncherLoadingPage.h"
#include "launcher/LoadingMusic.h"
#include "support/Media.h"
#include "support/Throws.h"

namespace overture {
namespace {

using namespace ::testing;
using Job = LauncherLoadingPage::Job;
using test::IsNear;

std::shared_ptr<Job> MakeJob(std::string description, float value) {
    return std::make_shared<Job>(Job{.descrption = std::move(description), .currentValue = value});
}

class LoadingPage : public test::SamplePages {
protected:
    static const std::string& TextOf(std::string_view path) {
        return Front().Find(path)->Get<Text>()->Content();
    }
    // Front() is the newest page, so this reads the loading page only while no other page is shown
    // after it.
    static float Bar() { return Front().GetBelow<Slider>()->GetValue(); }

    Ref<LauncherLoadingPage> page = Pages().Show<LauncherLoadingPage>();
};

TEST_F(LoadingPage, ListsItsJobsAndGlidesToTheirSum) {
    EXPECT_FALSE(page->DownloadProgressText->GetNode().IsActive());
    const auto twice = MakeJob("Twice", 1), growing = MakeJob("", 0);
    // The callback holds a bare pointer, because a shared one stored inside its own job would form
    // a cycle and keep the job alive for good. It raises the value to 31 within the frame, so the
    // sum is 1 + 31 + 1 = 33: a job listed twice counts twice.
    growing->onUpdate = [job = growing.get()] { job->currentValue = 31; };
    for (const auto& job : {twice, growing, twice}) page->AddJob(job);

    game.Step(1, 1.0f / 16);
    EXPECT_EQ(TextOf("Progress/Jobs"), "Twice\n\nTwice\n");
    EXPECT_FLOAT_EQ(Bar(), 33.0f / 38 / 2) << "at the template's speed of 8, half of the way";
    game.Step(120);
    // 33 / 38 is 86.8 per cent, which is shown rounded up.
    EXPECT_EQ(TextOf("Progress/Percent"), "87%");

    // Removal goes by identity and takes one entry, the first, so the empty description now leads.
    // The job in the next call merely looks equal and removes nothing.
    page->RemoveJob(twice);
    page->RemoveJob(MakeJob("Twice", 1));
    EXPECT_EQ(page->AllJobDescription(), "\nTwice\n");

    page->RemoveAllJob();
    // No step comes before these reads: clearing the jobs resets bar and percentage at once
    // instead of letting them glide back.
    EXPECT_EQ(Bar(), 0);
    EXPECT_EQ(TextOf("Progress/Percent"), "0%");
    EXPECT_EQ(page->AllJobDescription(), "");
}

TEST_F(LoadingPage, ThePercentIsRoundedUpAndLimited) {
    const auto job = MakeJob("", 0);
    page->AddJob(job);
    // 0.038 of 38 is 0.1 per cent and already shows as 1%. One job serves all rows in turn, so the
    // row after NAN also proves that a NAN does not stick in the gliding value.
    for (const auto& [value, percent] : std::vector<std::pair<float, std::string>>{
             {0.038f, "1%"}, {50, "100%"}, {19, "50%"}, {NAN, "0%"}, {INFINITY, "100%"}, {-3, "0%"}}) {
        job->currentValue = value;
        game.Step(120);
        EXPECT_EQ(TextOf("Progress/Percent"), percent) << value;
    }
}

TEST_F(LoadingPage, AJobThatChangesTheListSpoilsOnlyThatFrame) {
    auto rogue = MakeJob("Rogue", 1);
    rogue->onUpdate = [this] { page->RemoveAllJob(), page->AddJob(MakeJob("Next", 1)); };
    // Moving the pointer in leaves the test no share in the job, so its life during its own
    // callback depends on the page alone.
    page->AddJob(std::move(rogue));

    game.Step();
    EXPECT_EQ(TextOf("Progress/Jobs"), "");
    game.Step();
    EXPECT_EQ(TextOf("Progress/Jobs"), "Next\n");
    EXPECT_THAT(game.Logged().Errors(), ElementsAre(HasSubstr("added or removed a job")));
}

TEST_F(LoadingPage, TheViewsGoRoundAndOnlyTheOneOnShowIsKept) {
    const Ref image = Front().Find("View")->Get<Image>();
    std::vector<std::string> names;
    for (int turn = 0; turn < 4; ++turn) {
        names.push_back(TextOf("View/Name"));
        // A weak pointer does not keep the sprite alive, so its expiry after the change shows that
        // nothing holds the old picture any longer.
        const std::weak_ptr picture = image->GetSprite();
        EXPECT_THAT(names.back(), HasSubstr(picture.lock()->Name()));
        game.Step(1, 6);
        EXPECT_TRUE(picture.expired());
    }
    // Three views take turns, as in A, B, C, A, so the fourth name repeats the first.
    EXPECT_THAT(std::set(names.begin(), names.end()), SizeIs(3));
    EXPECT_EQ(names[3], names[0]);

    const std::weak_ptr picture = image->GetSprite();
    Front().SetActive(false);
    EXPECT_TRUE(picture.expired());
    EXPECT_THAT([] { Node::Create("Empty")->Add<GameLoaderBackground>()->ChangeToNextBackground(); },
                test::Fails<OutOfRangeError>());
}

TEST(Backgrounds, ShuffleReordersAndLosesNothing) {
    std::vector<int> ordered(50);
    std::iota(ordered.begin(), ordered.end(), 0);
    std::vector<int> shuffled = ordered;
    GameLoaderBackground::Shuffle(shuffled);
    // With 50 elements, a random order that happens to equal the original is practically
    // impossible.
    EXPECT_NE(shuffled, ordered);
    EXPECT_THAT(shuffled, UnorderedElementsAreArray(ordered));
}

using DrawnLoadingPage = test::DrawnSamplePages;

TEST_F(DrawnLoadingPage, FillsItsBarRestsWithoutNewTexturesAndFadesWithinASecond) {
    const Ref page = Pages().Show<LauncherLoadingPage>();
    page->AddJob(MakeJob("Half", 19));
    // 19 of 38 ends the fill in the middle, between the two points probed 10 units either side of
    // the bar's pivot.
    game.Step(2, 0.4f);
    const Node& bar = *Front().Find("Progress/Bar");
    EXPECT_THAT(PixelOf(bar, {-10, 0}), IsNear(kGold));
    EXPECT_THAT(PixelOf(bar, {10, 0}), IsNear(kTrack));

    const engine::DeviceCounters before = test::DeviceWork();
    game.Step(3);
    EXPECT_EQ(test::DeviceWork().objectsCreated, before.objectsCreated);

    page->PlayHideAnimation();
    // Four frames of 0.25 s make up the second within which the page must be gone.
    game.Step(4, 0.25f);
    EXPECT_THAT(engine::VisibleTexts(), IsEmpty());
    EXPECT_THAT(PixelOf(bar, {-10, 0}), IsNear(0x000000));
}

// The base constructor has loaded the scene before these members are initialised, so both lookups
// have something to search.
class Music : public test::SamplePages {
protected:
    test::SoundRecorder recorder;
    Ref<LoadingMusic> music = engine::Scene::FindComponent<LoadingMusic>();
    Ref<AudioSource> source = engine::Scene::FindComponent<AudioSource>();
};

TEST_F(Music, WaitsForPlayFollowsTheSettingAndFadesOut) {
    game.Step();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);

    music->Play();
    // The goal drops from 0.8 to 0.4, and 4 times 0.125 s covers half of that, giving 0.6. Setting
    // Over makes the goal 0, so an equal step then halves 0.6 to 0.3.
    engine::KeyValueStore::SetFloat("GameSettingsManager_MusicVolume", 0.4f);
    game.Step(1, 0.125f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.6f) << "at the scene's speed of 4, half of the way";
    music->Over = true;
    game.Step(1, 0.125f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);

    const std::weak_ptr clip = source->Clip();
    music->GetNode().DestroyNow();
    EXPECT_TRUE(clip.expired());
}

TEST_F(Music, IsHeardEvenIfPlayedBeforeItsFirstFrame) {
    music->Play();
    game.StepUntil([this] { return !recorder.Heard().empty(); });
}

TEST_F(Music, AMissingClipLeavesSilence) {
    // Only the copy that the fixture made in the game folder is deleted; the sample itself stays
    // whole.
    engine::RemoveFolder(engine::System::GameFolder() / "resources/Music");
    music->Play();
    game.Step();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(game.Logged().Count("Music/Loading"), 1);
}

}  // namespace
}  // namespace overture
