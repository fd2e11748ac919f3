/*
 * Starts the built game as its players would and follows whole boots, from the splash through the
 * gate, the update and its questions to the running content. Each run gets a script of steps such
 * as wait, click and quit, along with options for settings, platform or network. Tests then judge
 * the log, the files in the test's folder and the requests that the local server recorded. Several
 * tests play more than once on the same data, so the order of the runs matters: a later one starts
 * from what the earlier one stored or left unfinished.
 */
#include <thread>

#include "e2e/SampleGame.h"
#include "engine/base/FolderListing.h"
#include "engine/media/Images.h"

namespace overture::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Looks for the level at the start of a line, so a message that merely mentions an error further
// on does not count.
const auto kWithoutTrouble = Not(testing::ContainsRegex("(^|\n)(warning|error|exception): "));

// Goes on behind each match, so matches do not overlap: "aa" occurs twice in "aaaa". The part must
// not be empty, since an empty one is found at the same place again and the loop would not end.
int Occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

/// The files of the console's newest log set.
std::vector<std::string> NewestLogFiles(const Path& data) {
    const std::vector<Path> sets =
        engine::ListFolders(data / "Tessavane/0.1.5", SearchOption::TopDirectoryOnly);
    // The folder names are numbers and compared as such, so 10 is newer than 9, which would be the
    // other way round as text. At least one set must exist, because the result is dereferenced,
    // and stoi throws on a name that does not start with a number.
    const auto newest =
        std::ranges::max_element(sets, {}, [](const Path& set) { return std::stoi(set.filename()); });
    std::vector<std::string> names;
    for (const Path& file : engine::ListFiles(*newest, SearchOption::TopDirectoryOnly)) {
        names.push_back(file.filename());
    }
    return names;
}

using Boot = SampleGame;

TEST_F(Boot, TheFirstStartGoesFromTheSplashToTheBuiltInContent) {
    const Path picture = folder_ / "first.png";
    const std::string log = Play(
        {"wait Play well", "wait 100%", "wait Content version 1", "screenshot " + picture.string(), "quit"},
        {"--set", "ShowSplash=1"});
    EXPECT_THAT(log, kWithoutTrouble);
    EXPECT_EQ(engine::DecodeImage(engine::ReadFile(picture)).Width(), 540);
    // The test never goes online, so the start has to manage with the built-in content and ask the
    // server for nothing.
    EXPECT_EQ(server_.RequestCount(), 0);
}

TEST_F(Boot, AnUpdateIsDownloadedOnceAndChangesCodeAndAssets) {
    GoOnline();
    EXPECT_THAT(
        Play({"wait Download", "click Yes", "wait Content version 2", "wait Lantern Festival", "quit"}),
        kWithoutTrouble);
    EXPECT_GT(BundleRequests(), 0);

    // Leaves only the requests of the second run to count. That run finds version 2 already
    // stored, so it shows the new content without fetching a bundle.
    server_.ForgetRequests();
    EXPECT_THAT(Play({"wait Content version 2", "quit"}), HasSubstr("launcher : not need download"));
    EXPECT_EQ(BundleRequests(), 0);
}

TEST_F(Boot, TheGateRedirectsToAnotherEnvironment) {
    GoOnline();
    // The line for ios would let the game pass, so the redirect shows that the line for android
    // was the one applied.
    server_.Serve("/live/gate.txt", "ios *.*.*:pass\nandroid 1+.*.*:go review\n");
    EXPECT_THAT(Play({"click Yes", "wait Content version 2", "quit"}),
                HasSubstr("[Remote] redirected to review"));
    // The gate itself is the single file read from the first environment; everything after it
    // comes from the other one.
    EXPECT_EQ(server_.RequestCount("/live/"), 1);
}

TEST_F(Boot, AVersionThatTheGateDoesNotSupportGoesOnWithAWarning) {
    // The game is version 1.0.0, which 9.*.* does not match. It then goes on with its built-in
    // content.
    server_.Serve("/live/gate.txt", "9.*.*:pass\n");
    // Never fetched, so it stops nothing.
    server_.Serve("/live/RemoteConfig.json", R"({"isMaintain": true, "MaintainMsg": "Back at noon"})");
    EXPECT_THAT(Play({"wait Content version 1", "quit"}, {"--set", "ConnectRemote=1"}),
                HasSubstr("warning: [LauncherBooster] the gate does not support version 1.0.0"));
    EXPECT_EQ(server_.RequestCount("/live/RemoteConfig.json"), 0);
}

TEST_F(Boot, MaintenanceEndsTheGameWhateverTheAnswerUnlessItsCheckIsOff) {
    server_.Serve("/live/RemoteConfig.json", R"({"isMaintain": true, "MaintainMsg": "Back at noon"})");
    // Either answer must end the game. The second check rules out that the boot carried on behind
    // the question.
    for (const char* answer : {"click 退出", "click No"}) {
        EXPECT_THAT(Play({"wait Back at noon", answer}, {"--set", "ConnectRemote=1"}),
                    AllOf(HasSubstr("游戏已退出"), Not(HasSubstr("[AutoInitManager]"))));
    }
    Play({"wait Content version 1", "quit"}, {"--set", "MaintainCheck=0"});
}

TEST_F(Boot, AServerThatIsDownIsTriedAgainOrGivenUp) {
    GoOnline();
    // With the server stopped no connection can be made. Trying again changes nothing, so the
    // question returns and can be declined.
    server_.Stop();
    EXPECT_THAT(Play({"wait 无法连接服务器", "click 重试", "click No"}), HasSubstr("游戏已退出"));

    server_.Start();
    // Each fault serves for one request. The gate is therefore asked three times, reset once,
    // refused with 503 once and answered once, which matches the two clicks on the retry button.
    server_.Misbehave("/", {.resetAt = 0}, 1);
    server_.Misbehave("/", {.status = 503}, 1);
    const std::string log = Play({"click 重试", "click 重试", "click Yes", "wait Content version 2", "quit"});
    EXPECT_EQ(server_.RequestCount("/live/gate.txt"), 3);

    // The failures were recorded before the game's code had loaded, which still names its own records.
    EXPECT_THAT(log, Not(HasSubstr("未找到Assembly")));
    // The list must match completely, in any order, so an additional file fails the test just as a
    // missing one does.
    EXPECT_THAT(NewestLogFiles(folder_ / "data"),
                testing::UnorderedElementsAre("_Indexer_", "Engine_Native_Log", "StartUp", "Screens"));
}

TEST_F(Boot, RefusingTheDownloadEndsTheGameAndLeavesItWhole) {
    GoOnline();
    EXPECT_THAT(Play({"wait Download", "click No"}), HasSubstr("游戏已退出"));
    EXPECT_EQ(BundleRequests(), 0);
    // Started again on the same data, the game still shows version 1, so the refused update has
    // left nothing half done.
    Play({"wait Content version 1", "quit"}, {"--set", "ResMode=1"});
}

TEST_F(Boot, APlayerWhoSaysNoLeavesQuietly) {
    GoOnline();
    // Damages bundles alone, at offset 50; the gate and the other files arrive as they are, so the
    // boot gets as far as checking the download.
    const auto damaged = [](const ServedRequest& request) {
        return IsBundle(request) ? Quirk{.corruptAt = 50} : Quirk{};
    };
    // Each road has its steps, its options and whether the bundles arrive damaged. All three end
    // with the player's refusal.
    const std::tuple<Words, Words, bool> roads[] = {
        {{"wait Download", "click No"}, {}, false},
        {{"click Yes", "wait Try again", "click Quit"}, {}, true},
        {{"wait no network", "click No"}, {"--network", "none"}, false},
    };
    for (const auto& [steps, options, isDamaged] : roads) {
        // Set anew for each road, so the damage meant for the second does not reach the third.
        isDamaged ? server_.Misbehave(damaged) : server_.Behave();
        const std::string log = Play(steps, options);
        EXPECT_EQ(Occurrences(log, "游戏已退出"), 1) << steps.back();
        EXPECT_THAT(log, AllOf(Not(HasSubstr("GameQuitError")), Not(HasSubstr("[AutoInitManager]"))));

        // Had the exception page come up, this step would have found it.
        Words looking = steps;
        // The step comes after the one that ends the game, so it cannot be fulfilled. The run then
        // exits with 1 and names the step it did not get past, and both are checked on a process
        // started directly.
        looking.emplace_back("wait could not start");
        Process player(Command(looking, options));
        EXPECT_EQ(player.Wait(), 1);
        EXPECT_THAT(player.Output(), HasSubstr("did not get past \"wait could not start\""));
    }
}

TEST_F(Boot, OnTheCarriersNetworkThePlayerIsAskedOnceMore) {
    GoOnline();
    // Agreeing to the download is not enough on mobile data: a second question follows, and
    // declining it must leave the bundles unrequested.
    Play({"click Yes", "wait mobile data", "click No"}, {"--network", "carrier"});
    EXPECT_EQ(BundleRequests(), 0);
    Play({"click Yes", "wait mobile data", "click Yes", "wait Content version 2", "quit"},
         {"--network", "carrier"});
}

TEST_F(Boot, WithoutANetworkThePlayerMayWaitOrQuit) {
    // Yes looks for the network again and, as there is still none, brings back the same question.
    // The server runs the whole time but must not be asked.
    EXPECT_THAT(Play({"wait no network", "click Yes", "wait no network", "click No"},
                     {"--network", "none", "--set", "ResMode=2"}),
                HasSubstr("游戏已退出"));
    EXPECT_EQ(server_.RequestCount(), 0);
}

TEST_F(Boot, AClearedCacheIsReportedAndFilledAgain) {
    GoOnline();
    // Fills the cache first. The next run has to ask about the download again, which it would not
    // do if the stored version had survived.
    Play({"click Yes", "wait Content version 2", "quit"});
    EXPECT_THAT(Play({"wait cache has been cleared", "click OK", "wait Download", "click Yes",
                      "wait Content version 2", "quit"},
                     {"--set", "GameSettingsManager_ClearCacheNextTime=1"}),
                HasSubstr("ClearCache : True"));
}

TEST_F(Boot, ADevelopersPresetsTakeEffectInTheSameBoot) {
    // The choices are made on the developer page of this very run. Had they applied only from the
    // next start, the gate under /live/ would have been asked.
    Play({"click Env:", "click review", "click ResMode:", "click Remote", "click ConnectRemote", "click OK",
          "click Yes", "wait Content version 2", "quit"},
         {"--set", "IsDevelopmentMode=1"});
    EXPECT_EQ(server_.RequestCount("/review/gate.txt"), 1);
    EXPECT_EQ(server_.RequestCount("/live/"), 0);
}

TEST_F(Boot, ATamperedBundleIsNeverRunAndATrueOneHealsIt) {
    GoOnline();
    server_.Misbehave(
        [](const ServedRequest& request) { return IsBundle(request) ? Quirk{.corruptAt = 50} : Quirk{}; });
    // The second attempt is damaged as well, so the failure returns and the player quits. At no
    // point may the log show the downloaded code at work.
    EXPECT_THAT(Play({"click Yes", "wait download failed", "click Try again", "click Yes", "click Quit"}),
                Not(HasSubstr("[AutoInitManager]")));

    server_.Behave();
    // Uses the data left by the failed run, so the rejected bundles must not stand in the way of
    // good ones.
    Play({"click Yes", "wait Content version 2", "quit"});
}

TEST_F(Boot, WhatStandsWhereThePackageKeepsAFolderOrAFileIsSetAsideAndTheGameStarts) {
    GoOnline();
    const Path packages = folder_ / "data/packages", cache = packages / "MainPackage";
    // The index {0} uses the name twice, as in "packages is set aside as packages.damaged".
    // Warnings are allowed here, since setting something aside is reported, but errors and
    // exceptions are not.
    const auto expectSetAside = [](const std::string& log, const Path& path) {
        EXPECT_EQ(Occurrences(log, fmt::format("{0} is set aside as {0}.damaged", path.filename().string())),
                  1);
        EXPECT_THAT(log, Not(testing::ContainsRegex("(^|\n)(error|exception): ")));
    };

    PutStray(packages, Stray::File);
    expectSetAside(Play({"click Yes", "wait Content version 2", "quit"}), packages);

    // The run before has filled the cache, so there is a bundle to take. The check on its ending
    // makes sure that the stray replaces a bundle, on which the count of one request below
    // depends.
    const Path bundle = engine::ListFiles(cache, SearchOption::TopDirectoryOnly).front();
    ASSERT_EQ(bundle.extension(), ".bundle");
    PutStray(bundle, Stray::Folder);
    server_.ForgetRequests();
    expectSetAside(Play({"click Yes", "wait Content version 2", "quit"}), bundle);
    EXPECT_EQ(BundleRequests(), 1);

    // The start goes from the built-in version, and the update finds all that it needs.
    PutStray(cache / "saved.manifest", Stray::Pipe);
    server_.ForgetRequests();
    expectSetAside(Play({"wait Content version 2", "quit"}), cache / "saved.manifest");
    EXPECT_EQ(BundleRequests(), 0);
}

TEST_F(Boot, AFailingStartUpMethodEndsOnTheExceptionPage) {
    // The start-up list and the compiled module must both be in the content folder before the
    // package is built from it. The result goes into this test's own copy of the game, as built-in
    // version 3 whose start method fails.
    const Path content = folder_ / "content";
    engine::ReplaceFile(
        content / "RuntimeInitializeOnLoads.json",
        R"([{"assemblyName": "BrokenGame", "className": "Ignition", "methodName": "Start"}])");
    RunProgram({Program("pack"), "image", "--module", BuildFolder() / "tests/e2e/modules/BrokenGame.so",
                "--out", content / "a.bytes"});
    RunProgram({Program("pack"), "build", "--content", content, "--version", "3", "--key",
                Built("work/keys/package-key.pem"), "--out", OwnGame() / "streaming/packages/MainPackage"});

    // The page has to show the reason and also the source file it came from.
    Play({"wait could not start", "wait out of fuel", "wait BrokenGame.cpp", "quit"});
}

TEST_F(Boot, AFaultyManifestEndsOnAReadableExceptionPage) {
    const Path manifest = OwnGame() / "resources/game-manifest.json";
    // Each text is paired with words that the page must show: one is cut off, one lacks a required
    // entry, and one has a value of the wrong kind.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"develop.default": )", "proper JSON text"},
        {"{}", "develop.default"},
        {R"({"develop.default": "false", "env.list": "live", "useHotCode": "maybe"})", "useHotCode"},
    };
    for (const auto& [text, named] : cases) {
        engine::ReplaceFile(manifest, text);
        Play({"wait could not start", fmt::format("wait {}", named), "quit"});
    }
    engine::RemoveFile(manifest);
    Play({"wait could not start", "wait game-manifest.json", "quit"});
}

TEST_F(Boot, EachPlatformUpdatesFromItsOwnFolder) {
    GoOnline();
    const auto update = [&](const std::string& platform) {
        // Each platform gets a data folder of its own; with a shared one, the second would find
        // what the first had stored.
        EXPECT_THAT(Play({"click Yes", "wait Content version 2", "quit"},
                         {"--platform", platform, "--data", folder_ / platform}),
                    kWithoutTrouble);
        EXPECT_GT(server_.RequestCount("/live/Bundles/" + platform), 0);
    };
    update("ios");

    // Windows has no host to tell it the server's address.
    std::filesystem::rename(folder_ / "host.json", OwnGame() / "resources/game-manifest-override.json");
    engine::ReplaceFile(folder_ / "host.json", "");
    update("windows");
}

TEST_F(Boot, PlaysAndUpdatesFromAFolderWhosePathHoldsWhatAnAddressEscapes) {
    // Put into an address unescaped, # and ? would cut the path short and %41 would be read as the
    // letter A. The space, the other signs and the character outside ASCII need care as well.
    const Path odd = folder_ / "a #1 %41?x=y&z;+ 名";
    std::filesystem::create_directories(odd);
    std::filesystem::copy(Built("game"), odd / "game", std::filesystem::copy_options::recursive);
    GoOnline();
    for (const std::string platform : {"android", "ios"}) {
        EXPECT_THAT(Play({"wait Download", "click Yes", "wait Content version 2", "quit"},
                         {"--platform", platform, "--game", odd / "game", "--data", odd / platform}),
                    kWithoutTrouble);
    }
}

TEST_F(Boot, TheEditorStartsInDeveloperModeAndRunsTheLooseContent) {
    EXPECT_THAT(Play({"click OK", "wait Content version 1", "quit"}, {"--platform", "editor"}),
                AllOf(kWithoutTrouble, HasSubstr("SimulateBuild"), Not(HasSubstr("[AutoInitManager]"))));
}

TEST_F(Boot, ADownloadShowsItsProgressAndGoesOnAfterAQuit) {
    GoOnline();
    // Two bundles that stop at 150000 bytes each make the 0.3M that the next script waits for.
    server_.Misbehave(
        [](const ServedRequest& request) { return IsBundle(request) ? Quirk{.stallAt = 150'000} : Quirk{}; });
    // The code and the font both stall.
    Play({"click Yes", "wait 0.3M/", "wait M m/s)", "quit"});

    server_.Behave();
    server_.ForgetRequests();
    Play({"click Yes", "wait Content version 2", "quit"});
    // A range header shows that the second run asked for the rest of a file instead of starting it
    // over.
    EXPECT_TRUE(std::ranges::any_of(server_.Requests(),
                                    [](const auto& request) { return request.headers.contains("range"); }));
}

TEST_F(Boot, QuittingAtAnyPointEndsCleanly) {
    GoOnline();
    // Quits at once, while the question is open, and when the progress has reached its end.
    const Words roads[] = {{"quit"}, {"wait Download", "quit"}, {"click Yes", "wait 100%", "quit"}};
    for (const Words& road : roads) EXPECT_THAT(Play(road), kWithoutTrouble);
    EXPECT_THAT(Play({"wait Play well", "quit"}, {"--set", "ShowSplash=1"}), kWithoutTrouble);

    // Without an advice card the logo video begins at once, and each step takes a frame of it.
    // On a slow machine the boot gets further meanwhile, so the server stays known.
    engine::ReplaceFile(
        folder_ / "host.json",
        fmt::format(R"({{"gameadvice": "", "live": {{"remote": "{}"}}}})", server_.Url("/live")));
    // The parentheses matter: they make ten copies of the step, all writing to the same picture.
    Words duringTheLogo(10, "screenshot " + (folder_ / "logo.png").string());
    duringTheLogo.emplace_back("quit");
    EXPECT_THAT(Play(duringTheLogo, {"--set", "ShowSplash=1"}), kWithoutTrouble);
}

TEST_F(Boot, TheSystemMayEndTheGameWhileItWaitsForTheServer) {
    GoOnline();
    // The server accepts requests but gives no answer, so the game is sure to be waiting when the
    // signal comes.
    server_.Misbehave("/", {.silent = true});
    Process player(Command({}));
    // Also stops when the player ends early, as the loop would otherwise wait for a request that
    // cannot come.
    while (server_.RequestCount() == 0 && !player.HasEnded())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    player.Signal();
    // An exit code of 0 means that the signal led to an ordinary end and not to a crash.
    EXPECT_EQ(player.Wait(), 0) << player.Output();
}

}  // namespace
}  // namespace overture::test
