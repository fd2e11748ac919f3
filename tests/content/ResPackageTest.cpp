/*
 * Drives package initialisation in its built-in, remote and editor modes with a scripted player,
 * and checks what the player was asked and which events, reports, log lines and errors came out. A
 * test first arranges mode, network, package and server faults, then queues the answers, and
 * starts only after that, because initialisation may finish or ask its first question before a
 * frame has passed. The fixture's lists collect the outcome for the checks at the end. Two plain
 * tests cover size formatting and the decoding stream.
 */
#include "ContentGame.h"
#include "content/BundleStream.h"
#include "engine/packages/Packages.h"

namespace overture::test {
namespace {

using namespace engine;
using namespace testing;

// Must stay above the two messages built from it, since constants in one source file are
// initialised from top to bottom.
const std::string kRetryLabels = " [LoadingPage_TryAgain|LoadingPage_QuitGame]";
const std::string kInitFailed = "LoadingPage_AddrInitFail" + kRetryLabels;
const std::string kDownloadFailed = "LoadingPage_FailToDownloadContent" + kRetryLabels;
// The 200'000 byte bundle of RemoteMode is about 0.19 MiB: the question rounds it up to 1M, while
// the log line shows 0.2M.
const std::string kConsent = "LoadingPage_SureDownload\n1M";

// Pass addresses of text assets only: the cast gives null for another kind of asset, and the
// result is used at once.
std::string Text(std::string_view address) {
    return std::dynamic_pointer_cast<TextAsset>(ResPackageManager::LoadAssetsAsync(address))->Text();
}

// A refused start must both flag the quit and leave no default package behind, so that nothing can
// go on loading from a half-prepared one.
void ExpectQuitBeforeReady() {
    EXPECT_TRUE(System::IsQuitting());
    EXPECT_THROW(Packages::Default(), InvalidOperationError);
}

using BuiltInMode = ContentGame;

TEST_F(BuiltInMode, IsTheDefaultAndNeedsNeitherNetworkNorFrames) {
    ResPackageManager::SetResMode(ResModeType::Remote);
    // Deleting the stored mode undoes the line above. If Remote were still in force, the start
    // could not finish here without a network.
    ResPackageManager::ResMode_DeleteCache();
    System::SetReachability(Reachability::None);
    publisher.Ship(System::GameFolder(), "1", {{"a.txt", "built in"}});

    EXPECT_TRUE(StartInit().IsDone());
    EXPECT_EQ(&Packages::Default(), &ResPackageManager::MainPackage());
    EXPECT_EQ(Text("a.txt"), "built in");
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(BuiltInMode, AFailedInitialisationIsTriedAgainWithTheModeReadAfresh) {
    ResPackageManager::SetResMode(static_cast<ResModeType>(7));
    // Each answer is a function that also repairs something before it says yes. The first removes
    // mode 7, so the second attempt runs in the default mode and fails on the version file; the
    // second ships the package, so the third attempt succeeds. Two failures give two questions and
    // two logged errors.
    answers = {[] { return ResPackageManager::ResMode_DeleteCache(), true; },
               [&] { return publisher.Ship(System::GameFolder(), "1", {{"a.txt", "a"}}), true; }};
    Init();
    EXPECT_THAT(asked, ElementsAre(kInitFailed, kInitFailed));
    EXPECT_THAT(game.Logged().Errors(),
                ElementsAre(HasSubstr("not support ResModeType: 7"), HasSubstr("MainPackage.version")));
    EXPECT_EQ(Text("a.txt"), "a");
}

class RemoteMode : public ContentGame {
protected:
    RemoteMode() { ResPackageManager::SetResMode(ResModeType::Remote); }

    // Initialised after the base class and before the constructor's body, so the publisher exists
    // and version 2 is out before the mode is set. It is a copy, which outlives the temporary that
    // Publish returns.
    const BundleInfo bundle = publisher.Publish("2", {{"a.bytes", Noise(200'000, 1)}}).Bundles().front();
};

TEST_F(RemoteMode, WaitsForANetworkAndAsksTwiceOnTheCarriers) {
    System::SetReachability(Reachability::None);
    answers = {Yes, Yes, Yes, Yes};
    const Task<> init = StartInit();
    // Four frames make 0.44 s, too short for the question to be repeated. The fifth reaches 0.55
    // s, and the repeat has to come by then because the network returns right afterwards.
    game.Step(4, 0.11f);
    EXPECT_THAT(asked, SizeIs(1));
    game.Step(1, 0.11f);
    System::SetReachability(Reachability::Carrier);
    game.Await(init);

    EXPECT_THAT(
        asked, ElementsAre("LoadingPage_ConnectError", "LoadingPage_ConnectError", kConsent, "loading_flow"));
    EXPECT_THAT(game.Logged().All(), ElementsAre("Updated package Version : 2", "Need download : 0.2M"));
    EXPECT_EQ(reports.back().CurrentDownloadSizeBytes, bundle.size);

    // Everything has been fetched, so a further download only raises "nothing", and the count
    // stays at 1 from the first pass.
    game.Await(ResPackageManager::TryDownloadAssetsAsync(param));
    EXPECT_THAT(events, ElementsAre("start", "done", "nothing"));
    EXPECT_EQ(ResPackageDownloader::Stuff()->Info.CurrentDownloadCount, 1);
}

TEST_F(RemoteMode, QuitsWhenThePlayerWillNotWaitForANetwork) {
    System::SetReachability(Reachability::None);
    answers = {No};
    EXPECT_THAT([&] { Init(); }, Fails("Internet not connected"));
    ExpectQuitBeforeReady();
}

TEST_F(RemoteMode, RefusingOrGivingUpEndsAsGameQuit) {
    System::SetReachability(Reachability::Carrier);
    server.Misbehave("/" + bundle.FileName(), {.status = 503});
    // The scripts stop one step later each time: at the consent, at the second question asked on a
    // carrier, and at the retry after the failed download. Only the first list spells out its
    // type, and the others are deduced from it.
    for (const auto& script : {decltype(answers){No}, {Yes, No}, {Yes, Yes, No}}) {
        answers = script;
        asked.clear();
        EXPECT_THAT([&] { Init(); }, Fails<GameQuitError>("game quit"));
        EXPECT_THAT(asked, SizeIs(script.size()));
        ExpectQuitBeforeReady();
    }
    EXPECT_EQ(asked.back(), kDownloadFailed);
    // Only the third script gets as far as the bundle, so all four requests belong to one pass: a
    // first try and three repeats before the player is asked.
    EXPECT_EQ(server.RequestCount("/" + bundle.FileName()), 4);
}

TEST_F(RemoteMode, AFailedVersionOrManifestUpdateIsFinal) {
    for (const std::string file : {"MainPackage.version", "MainPackage_2.manifest"}) {
        // Clears the fault of the previous round. Otherwise the version file would still fail and
        // the manifest would not be reached.
        server.Behave();
        server.Misbehave("/" + file, {.status = 500});
        EXPECT_THAT([&] { Init(); }, Fails(file + ": HTTP 500"));
    }
    EXPECT_THAT(asked, IsEmpty());
}

TEST_F(RemoteMode, ASecondPassStartsWithFreshCountersWhereTheFirstBrokeOff) {
    // Four cut replies of 45'000 bytes use up the first pass but leave 180'000 bytes fetched. The
    // second pass therefore counts only bundle.size - 180'000 as its total and starts again from
    // zero. The four tries give a single failure line in the log.
    server.Misbehave("/" + bundle.FileName(), {.cutAt = 45'000}, 4);
    answers = {Yes, Yes, Yes};
    Init();

    EXPECT_THAT(asked, ElementsAre(kConsent, kDownloadFailed, kConsent));
    EXPECT_THAT(events, ElementsAre("start", "start", "done"));
    EXPECT_EQ(game.Logged().Count("download fail [" + bundle.FileName() + "] "), 1);
    EXPECT_EQ(reports.front().TotalDownloadSizeBytes, bundle.size - 180'000);
    EXPECT_EQ(reports.front().CurrentDownloadSizeBytes, 0);
    EXPECT_EQ(reports.front().speedBytePerSec, 0);
}

class EditorMode : public ContentGame {
protected:
    EditorMode() : ContentGame(Platform::Editor) {}
};

TEST_F(EditorMode, AFailedInitialisationCountsAsFailed) {
    answers = {No};
    EXPECT_THAT([&] { Init(); }, Fails<GameQuitError>());
    EXPECT_THAT(asked, ElementsAre(kInitFailed));
    EXPECT_THAT(game.Logged().Errors(), ElementsAre(HasSubstr("no content folder")));
    ExpectQuitBeforeReady();
}

TEST_F(EditorMode, TheSimulatedPassTakesTenSecondsAndKeepsWithinItsTotals) {
    // Gives the editor its content folder, without which initialisation fails as in the test
    // above. The text read at the end comes from this loose file.
    ReplaceFile(System::GameFolder() / "content/a.txt", "loose");
    ResPackageManager::SetResMode(ResModeType::AssetDatabaseWithSimulateDownload);
    System::SetReachability(Reachability::Carrier);
    answers = {Yes};
    const Task<> init = StartInit();
    // Fifty frames of 0.2 s make the ten seconds, yet the task is still open and needs at least
    // one more frame.
    game.Step(50, 0.2f);
    EXPECT_FALSE(init.IsDone());
    game.Await(init);

    EXPECT_THAT(asked, ElementsAre("LoadingPage_SureDownload\n100M"));
    for (const auto& report : reports) {
        EXPECT_LE(report.CurrentDownloadCount, 100);
        EXPECT_LE(report.CurrentDownloadSizeBytes, 100 << 20);
    }
    // Stops the test on a wrong count, because the next lines index into the list. 100 MiB in ten
    // seconds gives the expected 10 MiB per second, with some room for rounding.
    ASSERT_THAT(reports, SizeIs(1 + 51 + 1));
    EXPECT_EQ(reports[1].speedBytePerSec, 0) << "a record of 0 bytes is none";
    EXPECT_NEAR(reports[2].speedBytePerSec, 10 << 20, 1000);
    EXPECT_EQ(reports.back().CurrentDownloadSizeBytes, 100 << 20);
    EXPECT_EQ(game.Logged().Count("SimulateBuild "), 1);
    EXPECT_EQ(Text("a.txt"), "loose");
    EXPECT_EQ(server.RequestCount(), 0);
}

// The first text is rounded up to whole units, the second to one decimal with halves going away
// from zero, so 0.25 becomes 0.3. Rounding -1.5 up gives -1, and a single negative byte must not
// show as minus zero.
TEST(BytesToM, RoundsUpOrToOneDecimal) {
    constexpr std::int64_t kMebi = 1 << 20;
    const std::tuple<std::int64_t, std::string, std::string> cases[] = {
        {0, "0M", "0.0"},
        {1, "1M", "0.0"},
        {kMebi / 4, "1M", "0.3"},
        {kMebi * 3 / 2, "2M", "1.5"},
        {-kMebi * 3 / 2, "-1M", "-1.5"},
        {-1, "0M", "0.0"},
        {5000 * kMebi, "5000M", "5000.0"},
    };
    for (const auto& [bytes, whole, tenths] : cases) {
        EXPECT_EQ(ResPackageDownloader::BytesToM(bytes, true, true), whole);
        EXPECT_EQ(ResPackageDownloader::BytesToM(bytes, false, false), tenths);
    }
}

TEST(BundleStream, DecodesOnlyWhatItHasRead) {
    const TemporaryFolder folder;
    const std::uint8_t key = BundleStream::KEY;
    // The temporary stream closes at the end of this statement, so the file is free to be opened
    // again below. The bytes are stored XORed with the key and should read back as 1 and 2.
    FileStream(folder / "file", FileMode::Create).Write(Bytes{std::uint8_t(1 ^ key), std::uint8_t(2 ^ key)});

    BundleStream stream(folder / "file", FileMode::Open, FileAccess::Read, FileShare::None);
    Bytes array(5, 9);
    // Four bytes are requested at offset 1 but the file holds two. The nines behind them must
    // survive, which they would not if the whole requested range were decoded.
    EXPECT_EQ(stream.Read(array, 1, 4), 2U);
    EXPECT_EQ(stream.Read(array, 0, 5), 0U);
    EXPECT_THAT(array, ElementsAre(9, 1, 2, 9, 9));
    // Offset 2 plus 4 bytes ends at 6, past the array's 5.
    EXPECT_THROW(stream.Read(array, 2, 4), OutOfRangeError);
    // Depends on stream still being open with FileShare::None.
    EXPECT_THAT([&] { BundleStream(folder / "file", FileMode::Open); }, Fails<IoError>("in use"));
    EXPECT_THROW(BundleStream(folder / "missing", FileMode::Open), FileNotFoundError);
}

}  // namespace
}  // namespace overture::test
