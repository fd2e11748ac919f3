/*
 * Runs the sample's launcher against published content and a local server, from activation to the
 * hand-over to the game's root scene. The Launcher fixture ships version 1 with the game and
 * switches the splash and the code step off; tests then start it, wait for the node Hot and look
 * at pages, progress and log. OlderHotScripts goes on from a finished start and loads enciphered
 * code files by hand.
 */
#include "content/AotDllManager.h"
#include "content/ResPackageManager.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Module.h"
#include "engine/reflect/ModuleImage.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/ScreenQuery.h"
#include "launcher/HotScriptManager.h"
#include "launcher/LauncherRoot.h"
#include "launcher/SamplePages.h"
#include "support/Process.h"
#include "support/Publisher.h"
#include "support/TestServer.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using engine::KeyValueStore;
using engine::Scene;

/// The sample's launcher in front of content that has a root scene and no code.
class Launcher : public SamplePages {
protected:
    Launcher() {
        KeyValueStore::SetInt("ShowSplash", 0);
        game.WriteResource(
            "game-manifest-override.json",
            fmt::format(R"({{"useHotCode": "false", "live": {{"remote": "{}"}}}})", server.Url()));
        publisher.ShipKey(engine::System::GameFolder());
        // The members declared further down are already initialised when this body runs, so the
        // content is there to be shipped.
        publisher.Ship(engine::System::GameFolder(), "1", content);
        server.ServeFolder(publisher.ServerFolder(), "/Bundles/android");
    }

    static void Start() { LauncherRoot::Instance->GetNode().SetActive(true); }
    void WaitForRootScene() {
        game.StepUntil([] { return static_cast<bool>(Scene::FindNode("Hot")); });
        // One more frame after the node has appeared, so that what follows the loading of the
        // scene can run too.
        game.Step();
    }
    static LauncherLoadingPage& Page() { return *LauncherRoot::Instance->loadingPage; }
    // Progress in points of the bar instead of a fraction, which is how the tests below count it.
    static float Points() { return Page().ProgressPercent() * Page().MaxValue(); }

    Publisher::Files content = {{"hotroot.scene", R"({"nodes": [{"name": "Hot"}]})"}};
    Publisher publisher;
    TestServer server;
};

TEST_F(Launcher, LeavesFivePointsToTheGameAndGoesASecondAfterTheHandOver) {
    Start();
    WaitForRootScene();
    EXPECT_FLOAT_EQ(Points(), 33);
    EXPECT_FALSE(Input::IsMultiTouch());

    LauncherRoot::Instance->HideBaseCanvasInBackground();
    // Held by reference because the way to the page leads through the root, which is destroyed
    // next.
    const Ref page(Page());
    // The game may be rid of the root before the launcher has faded.
    LauncherRoot::Instance->GetNode().Destroy();
    // Nine steps of 0.1 s leave the launcher visible at 0.9 s, and the tenth completes the second.
    game.Step(9, 0.1f);
    EXPECT_TRUE(Pages().GetNode().IsActive());
    game.Step(1, 0.1f);
    EXPECT_FALSE(Pages().GetNode().IsActive());
    EXPECT_EQ(page->ProgressPercent(), 0);
    EXPECT_THAT(game.Logged().Errors(), testing::IsEmpty());
}

TEST_F(Launcher, HandsOverEvenWhenTheBootSceneAndItsMusicAreGone) {
    Start();
    WaitForRootScene();
    bootScene->Unload();
    game.Step();
    // Makes sure that the music is really gone before the hand-over has to do without it.
    ASSERT_FALSE(Scene::FindNode("LoadingMusic"));

    LauncherRoot::Instance->HideBaseCanvasInBackground();
    game.Step(11, 0.1f);
    EXPECT_FALSE(Pages().GetNode().IsActive());
    EXPECT_THAT(game.Logged().Errors(), testing::IsEmpty());
}

TEST_F(Launcher, ShowsTheDownloadAndCountsItOnceWhenItIsTriedAgain) {
    content["big.bytes"] = Noise(2 << 20, 1);
    publisher.Publish("2", content);
    ResPackageManager::SetResMode(ResModeType::Remote);
    // Bundles alone are answered with 503, so the launcher gets as far as the download before it
    // fails.
    server.Misbehave([](const ServedRequest& request) {
        return Quirk{.status = request.path.ends_with(".bundle") ? 503 : 0};
    });
    Start();
    user.Click("Yes");
    user.WaitFor("download failed");

    // Overwrites the live figures with round ones: 12 << 20 is 12 MiB, 3 << 19 is 1.5 MiB, and
    // 838861 is 0.8 MiB rounded up. An eighth is done, and an eighth of the download's 30 points
    // is 3.75, on top of the 3 reached before it.
    auto& info = ResPackageDownloader::Stuff()->Info;
    info.TotalDownloadSizeBytes = 12 << 20;
    info.CurrentDownloadSizeBytes = 3 << 19;
    info.speedBytePerSec = 838861;
    game.Step();
    EXPECT_TRUE(User::Sees("1.5M/12.0M (0.8M m/s)"));
    EXPECT_FLOAT_EQ(Points(), 3 + 3.75f);

    server.Behave();
    user.Click("Try again");
    user.Click("Yes");
    WaitForRootScene();
    // 3 + 30 again: had the first attempt's share been kept, the sum would be higher.
    EXPECT_FLOAT_EQ(Points(), 33);
    EXPECT_FALSE(User::Sees("m/s"));
}

TEST_F(Launcher, TheExceptionPageShowsTheFirstTenThousandCharacters) {
    // The value is no boolean, and the error message quotes it at length. Each 中 is one UTF-16
    // unit but three bytes, so a limit counted in bytes would show fewer characters.
    game.WriteResource(
        "game-manifest-override.json",
        fmt::format(R"({{"useHotCode": "{}"}})", engine::ReplaceAll(std::string(20000, '.'), ".", "中")));
    Start();
    user.WaitFor("FormatError: [LauncherBooster]");
    const Ref detail = Front().Find("Viewport/Content/$text_detail")->Get<Text>();
    EXPECT_EQ(engine::Utf16Length(detail->Content()), 10000);
    EXPECT_EQ(game.Logged().Errors().size(), 1);
}

class OlderHotScripts : public Launcher {
protected:
    OlderHotScripts() {
        game.WriteResource("HotCodeSetting.settings",
                           R"({"AotDllList": ["First", "Second"], "Key": "0123456789abcdef"})");
        // The start itself loads no code, as the manifest turns it off; the tests call Load
        // afterwards, from 33 points.
        Start();
        WaitForRootScene();
    }

    static Path FileOf(const std::string& name) {
        // Files are stored under a hash of their full name, not under the name itself.
        return engine::System::StreamingFolder() / HotCodeSetting::GetMD5(name + ".dll.bytes");
    }
    void Load() { game.Await(HotScriptManager::Stuff()->InitHotScripts()); }
};

TEST_F(OlderHotScripts, EncipheredFilesReachTheLoader) {
    // One made by other tools, to pin the format: gzip, then AES-256 in ECB mode under the key filled with
    // spaces.
    const TemporaryFolder folder;
    engine::ReplaceFile(folder / "image", engine::MakeMetadataImage(Modules::Load("Overture")));
    // gzip replaces the file with image.gz, which the next command reads.
    RunProgram({"gzip", folder / "image"});
    RunProgram({"openssl", "enc", "-aes-256-ecb", "-in", folder / "image.gz", "-out", FileOf("First"), "-K",
                "30313233343536373839616263646566"
                "20202020202020202020202020202020"});
    // Noise deciphers and unpacks well but is no module image. The loader's BadImage is logged,
    // and the load still completes.
    engine::ReplaceFile(FileOf("Second"), HotCodeSetting::Encrypt(engine::AsBytes(Noise(200'000, 2))));

    Load();
    EXPECT_EQ(game.Logged().Count("LoadAotMetadata:First. mode:Superset ret:Ok"), 1);
    EXPECT_EQ(game.Logged().Count("LoadAotMetadata:Second. mode:Superset ret:BadImage"), 1);
    EXPECT_FLOAT_EQ(Points(), 34);
    // The list has been loaded once by now, and a second wait is refused.
    EXPECT_THAT([] { (void)AotDllManager::Stuff()->InitAsync(); }, Fails("[AotDllManager] can't wait twice"));
}

TEST_F(OlderHotScripts, AMissingOrDamagedFileEndsTheLoad) {
    const Bytes file = HotCodeSetting::Encrypt(engine::AsBytes(Noise(1000, 3)));
    // The second file is left out on purpose, so the load gets past First and fails by name at the
    // next.
    engine::ReplaceFile(FileOf("First"), file);
    EXPECT_THAT([&] { Load(); }, Fails("Aot dll Second not found"));

    // 100 bytes are not a multiple of the 16-byte cipher block, so deciphering fails.
    EXPECT_THAT([&] { HotCodeSetting::Decrypt(ByteView(file).first(100)); },
                Fails<FormatError>("deciphered"));
    // ECB blocks are independent, so without the first 16 bytes the rest still deciphers. What is
    // lost is the gzip header, and the error comes from unpacking.
    EXPECT_THAT([&] { HotCodeSetting::Decrypt(ByteView(file).subspan(16)); }, Fails<FormatError>("gzip"));
}

}  // namespace
}  // namespace overture::test
