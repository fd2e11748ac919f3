/*
 * Checks what a package answers once its files are in place: how addresses are resolved in the
 * three play modes, what loading costs in time and memory, and which bundles and manifests are
 * refused. Most tests ship or publish files, call Restart with a mode and read through Main. The
 * bundle damage test opens a Bundle directly, and the Manifest tests need no game, server or
 * folder, as they build and parse texts in memory.
 */
#include <sys/resource.h>

#include "HostedPackage.h"
#include "content/BundleStream.h"
#include "content/FileOffsetDecryption.h"
#include "content/FileStreamDecryption.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Images.h"
#include "engine/packages/Bundle.h"
#include "engine/scene/Template.h"

namespace overture::test {
namespace {

using namespace engine;
using namespace testing;
using Content = HostedPackage;

// Two folders hold a notes.txt, so that the bare name fits both, and the file under .git must not
// become an asset.
const Publisher::Files kFiles{
    {"Intro.txt", "intro"},
    {"Maps/Town.scene", R"({"nodes": [{"name": "Well"}]})"},
    {"Maps/notes.txt", "of maps"},
    {"Shop/notes.txt", "of the shop"},
    {"Shop/Stall.template", R"({"name": "Stall"})"},
    {".git/config.txt", "private"},
};

class EveryMode : public HostedPackage, public WithParamInterface<std::string> {
protected:
    // Each branch brings the same files in by another route: from the content folder, shipped with
    // the game, or from the server. The update and the download follow in all three, so they have
    // to work without a server as well.
    EveryMode() {
        if (GetParam() == "Simulation") {
            for (const auto& [path, text] : kFiles)
                ReplaceFile(System::GameFolder() / "content" / path, text);
            Restart(SimulationMode{SimulateBuild(Publisher::kPackage)});
        } else if (GetParam() == "Offline") {
            publisher.Ship(System::GameFolder(), "1", kFiles);
            Restart(OfflineMode{});
        } else {
            publisher.Publish("1", kFiles);
            Restart();
        }
        UpdateManifest();
        Download();
    }
};
INSTANTIATE_TEST_SUITE_P(Content, EveryMode, Values("Simulation", "Offline", "Host"),
                         [](const auto& test) { return test.param; });

TEST_P(EveryMode, AnswersTheSameAddressesWithoutWaitingForAFrame) {
    // Case does not matter and the extension may be left out. A name that fits two files finds
    // neither, and a path with ".." finds nothing. Stall.template is "(none)" because Read asks
    // for a text; LoadAsset finds it further down.
    const std::pair<std::string, std::string> cases[] = {
        {"Intro.txt", "intro"},        {"INTRO.TXT", "intro"},          {"intro", "intro"},
        {"maps/notes.txt", "of maps"}, {"notes.txt", "(none)"},         {"Stall.template", "(none)"},
        {".git/config.txt", "(none)"}, {"Maps/../Intro.txt", "(none)"},
    };
    // Compared again after the scene is unloaded: the reads, the scene and its unloading must all
    // finish without a new frame.
    const std::uint64_t frame = Clock::FrameCount();
    for (const auto& [address, text] : cases) EXPECT_EQ(Read(address), text) << address;

    const SceneHandle town = Main().LoadScene("town.scene", SceneMode::Additive);
    EXPECT_EQ(town.GetScene()->Name(), "Town");
    EXPECT_TRUE(Scene::FindNode("Well"));
    game.Await(town.Unload());
    EXPECT_FALSE(Scene::FindNode("Well"));
    EXPECT_EQ(Clock::FrameCount(), frame);

    // Weak pointers keep nothing alive, so after ReleaseUnused they show what the package itself
    // still holds: the template, but not the text.
    const std::weak_ptr<Asset> stall = Main().LoadAsset("stall.template");
    const std::weak_ptr<Asset> intro = game.Await(Main().LoadAssetAsync<TextAsset>("intro"));
    Main().ReleaseUnused();
    EXPECT_TRUE(std::dynamic_pointer_cast<Template>(stall.lock()));
    EXPECT_TRUE(intro.expired());
    EXPECT_EQ(Main().LoadAsset("nothing.txt"), nullptr);
}

TEST_F(Content, SpritesAreFoundByNameInASheetOrAPicture) {
    const std::string sheet = R"({"texture": "ui/Icons.png", "sprites": {"coin": {"area": [4, 0, 4, 2]}}})";
    publisher.Ship(
        System::GameFolder(), "1",
        {{"ui/Icons.png", std::string(AsText(EncodePng(Bitmap(8, 2))))}, {"ui/Icons.sprites", sheet}});
    Restart(OfflineMode{});

    const auto coin = Main().LoadSprite("icons", "coin");
    ASSERT_TRUE(coin);
    // The area [4, 0, 4, 2] in a picture of 8 by 2 pixels: x is 4/8, the width 4/8 and the height
    // 2/2.
    EXPECT_EQ(coin->Uv(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(coin->GetTexture(), Main().LoadAsset("icons.png"));
    // A picture without a sheet entry serves as one sprite under its own file name; other names
    // give null.
    EXPECT_TRUE(Main().LoadSprite("icons.png", "Icons"));
    EXPECT_FALSE(Main().LoadSprite("icons.sprites", "gem") || Main().LoadSprite("icons.png", "coin"));
}

TEST_F(Content, ALargeFileIsReadOffTheMainThread) {
    const std::string large(5 << 20, 'x');
    publisher.Ship(System::GameFolder(), "1", {{"large.bytes", large}});
    Restart(OfflineMode{});
    const auto load = Main().LoadAssetAsync<TextAsset>("large.bytes");
    // Asked before the wait. The short texts in EveryMode finish within the frame, while these 5
    // MiB must still be under way when the call returns.
    EXPECT_FALSE(load.IsDone());
    EXPECT_TRUE(AsText(game.Await(load)->Content()) == large);
}

TEST_F(Content, AFileWantedOnlyLaterIsReadOffTheMainThreadHoweverSmall) {
    publisher.Ship(System::GameFolder(), "1", {{"small.bytes", "of a few bytes"}});
    Restart(OfflineMode{});
    const auto load = Main().LoadAssetAheadAsync<TextAsset>("small.bytes");
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(AsText(game.Await(load)->Content()), "of a few bytes");
}

/// The most memory this process has held so far.
std::size_t PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) >> 10;
}

TEST_F(Content, ALargeEntryCostsMemoryOnlyWhenItIsReadAndThenAboutItsOwnSize) {
    // The first limit is 64 MiB above the start, the second 256 + 64 = 320 MiB, which a second
    // whole copy of the large entry would exceed.
    constexpr std::size_t kLargeMebibytes = 256, kSlackMebibytes = 64;
    const TemporaryFolder content;
    ReplaceFile(content / "Maps/notes.txt", "of maps");
    // Zeros, which pack to a thousandth of their size, and cost this process no memory to make.
    ReplaceFile(content / "Maps/large.bytes", "");
    std::filesystem::resize_file(content / "Maps/large.bytes", kLargeMebibytes << 20);
    BuildPackage(
        {Publisher::kPackage, "1", content.Get(), publisher.ServerFolder(), publisher.Keys().privateKey});
    // The peak never falls, so it is taken after the build, whose own use is then part of the
    // starting point. The small read also has to come before the large one.
    const std::size_t before = PeakMebibytes();

    RestartAndUpdate();
    Restart();
    EXPECT_EQ(Read("maps/notes.txt"), "of maps");
    EXPECT_LT(PeakMebibytes(), before + kSlackMebibytes);

    const auto large = game.Await(Main().LoadAssetAsync<TextAsset>("maps/large.bytes"));
    EXPECT_EQ(large->Content().size(), kLargeMebibytes << 20);
    EXPECT_LT(PeakMebibytes(), before + kLargeMebibytes + kSlackMebibytes);
}

TEST_F(Content, DisguisedBundlesOpenThroughTheirServiceOnly) {
    const std::string noise = Noise(5000, 3);
    // Each disguise goes with the service that undoes it. The loop tries both a shipped and a
    // downloaded bundle, and a start without the service must fail with an error instead of
    // returning wrong content.
    const std::pair<BundleDisguise, std::shared_ptr<BundleDecryption>> cases[] = {
        {{.xorKey = BundleStream::KEY}, std::make_shared<FileStreamDecryption>()},
        {{.offset = 32}, std::make_shared<FileOffsetDecryption>()},
    };
    for (const auto& [disguise, decryption] : cases) {
        publisher.Ship(System::GameFolder(), "1", {{"built-in.bytes", noise}}, disguise);
        Restart(OfflineMode{decryption});
        EXPECT_EQ(AsText(Main().Load<TextAsset>("built-in.bytes")->Content()), noise);
        Restart(OfflineMode{});
        EXPECT_THAT([&] { Read("built-in.bytes"); }, Fails<FormatError>("damaged"));

        publisher.Publish("2", {{"fetched.bytes", noise}}, disguise);
        HostMode mode = HostAt(server.Url());
        mode.decryption = decryption;
        Restart(mode);
        UpdateManifest();
        Download();
        EXPECT_EQ(Read("fetched.bytes"), noise);
    }
}

TEST_F(Content, ABundleWithOtherContentIsRefused) {
    const Manifest manifest = publisher.Ship(System::GameFolder(), "1", {{"a.txt", "right"}});
    const Manifest other = publisher.Publish("1", {{"a.txt", "wrong"}});
    // Puts the other bundle under the name that the shipped manifest expects. Both texts have five
    // letters, so their length gives nothing away and the checksum has to tell.
    ReplaceFile(System::StreamingFolder() / "packages/MainPackage" / BundleOf(manifest, "a.txt"),
                ReadFile(publisher.ServerFolder() / BundleOf(other, "a.txt")));
    Restart(OfflineMode{});
    EXPECT_THAT([&] { Read("a.txt"); }, Fails<FormatError>("checksum"));
}

TEST_F(Content, DamageAnywhereInABundleIsRefusedOrChangesNothingThatIsRead) {
    std::string text;
    for (int line = 0; line < 50; ++line)
        text += fmt::format("line {} of a text that packs well\n", line % 7);
    const Manifest manifest = publisher.Publish("1", {{"a.txt", text}});
    const Bytes whole = ReadFile(publisher.ServerFolder() / BundleOf(manifest, "a.txt"));
    const TemporaryFolder folder;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        Bytes damaged = whole;
        // XOR with a value other than zero changes the byte whatever it was, so each round damages
        // exactly one position. The read must then give the right text or throw a FormatError;
        // another exception leaves the loop and fails the test.
        damaged[at] ^= 0x55;
        FileStream(folder / "damaged.bundle", FileMode::Create).Write(damaged);
        try {
            EXPECT_EQ(AsText(Bundle::FromFile(folder / "damaged.bundle", std::nullopt)->Read("a.txt")), text)
                << at;
        } catch (const FormatError&) {
            continue;
        }
    }
}

TEST_F(Content, ASimulatedBuildSetsAsideWhatStandsWhereItsManifestGoes) {
    ReplaceFile(System::GameFolder() / "content/Intro.txt", "intro");
    const Path folder = System::PersistentFolder() / "simulation";
    const std::pair<Path, Stray> cases[] = {
        {folder, Stray::File},
        {folder, Stray::DanglingLink},
        {folder / "MainPackage_Simulated.manifest", Stray::Folder},
    };
    for (const auto& [path, stray] : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", NameOf(stray), path.string()));
        PutStray(path, stray);
        Restart(SimulationMode{SimulateBuild(Publisher::kPackage)});
        EXPECT_EQ(Read("Intro.txt"), "intro");
        // symlink_status looks at the link itself; exists on the path alone would follow a
        // dangling link and say no.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path.native() + ".damaged")));
    }
}

TEST(Manifest, RefusesWhatCouldLeaveAFolderOrBeMisread) {
    const std::string hash(64, 'a'), otherHash(64, 'b');
    // In turn: a hash that climbs out of the folder, still 64 characters long (3 + 61); an empty
    // bundle; one hash for two bundles; a path that climbs; an absolute path; two paths that
    // differ only in case.
    const std::vector<BundleInfo> cases[] = {
        {{"b", "../" + hash.substr(3), 1}},
        {{"b", hash, 0}},
        {{"b", hash, 1}, {"c", hash, 1}},
        {{"b", hash, 1, 0, {"../a.txt"}}},
        {{"b", hash, 1, 0, {"/etc/a.txt"}}},
        {{"b", hash, 1, 0, {"a.txt"}}, {"c", otherHash, 1, 0, {"A.txt"}}},
    };
    for (const auto& bundles : cases) EXPECT_THAT([&] { Manifest("P", "1", bundles); }, Fails<FormatError>());
    // The version becomes part of file names, such as MainPackage_2.manifest, so it has to be a
    // plain name.
    EXPECT_THAT([] { Manifest("P", "..", {}); }, Fails<FormatError>("version"));
    EXPECT_THAT([] { Manifest::ParseTrusted("\n{\"format\": 2}"); }, Fails<FormatError>("format 2"));
}

TEST(Manifest, SaysWhetherATextIsCutShortOrDoesNotParseBeforeItBlamesTheSignature) {
    const KeyPair keys = KeyPair::Generate();
    const Manifest manifest("P", "1", {{"b", std::string(64, 'a'), 10, 7, {"a.txt", "b/c.txt"}}});
    const std::string whole = manifest.SignedText(keys.privateKey);
    const std::size_t lineEnd = whole.find('\n');
    const auto parse = [&](const std::string& text) {
        return [&, text] { Manifest::ParseSigned(text, keys.publicKey); };
    };
    EXPECT_EQ(Manifest::ParseSigned(whole, keys.publicKey).Version(), "1");

    // Were the text 200 characters long with its first line break at 128, cuts 1 to 128 would end
    // in the signature line, 129 to 198 in the JSON, and 199 would lack only the last line break.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const char* reason = cut == 0                 ? "the manifest is empty"
                             : cut <= lineEnd         ? "it ends within its signature line"
                             : cut + 1 < whole.size() ? "it ends within its JSON"
                                                      : "it ends within its last line";
        EXPECT_THAT(parse(whole.substr(0, cut)), Fails<FormatError>(reason)) << cut;
    }

    std::string altered = whole;
    // One letter for another: the length stays and the JSON still parses, so only the signature
    // can tell.
    altered[altered.find("a.txt")] = 'x';
    const std::string json = whole.substr(lineEnd + 1);
    // The signature is blamed only where the text is complete and parses. The others are damaged
    // in form: a first line that is missing, short or of wrong letters, a brace too many, a
    // missing colon, a number too large for a double.
    const std::pair<std::string, const char*> cases[] = {
        {altered, "signature does not match"},
        {manifest.SignedText(KeyPair::Generate().privateKey), "signature does not match"},
        {manifest.UnsignedText(), "does not parse: its first line is not a signature"},
        {whole.substr(1), "does not parse: its first line is not a signature"},
        {std::string(lineEnd, 'g') + '\n' + json, "does not parse: its first line is not a signature"},
        {whole + "}", "does not parse: "},
        {whole.substr(0, lineEnd + 1) + "{\"format\" 1}\n", "does not parse: "},
        {whole.substr(0, lineEnd + 1) + "{\"format\": 1e999}\n", "does not parse: "},
    };
    for (const auto& [text, reason] : cases) {
        EXPECT_THAT(parse(text), Fails<FormatError>(reason)) << text;
    }

    // ParseTrusted takes a text without a signature, yet it has to tell a cut text from one that
    // does not parse.
    const std::string unsigned_ = manifest.UnsignedText();
    EXPECT_THAT([&] { Manifest::ParseTrusted(unsigned_.substr(0, 20)); },
                Fails<FormatError>("within its JSON"));
    EXPECT_THAT([&] { Manifest::ParseTrusted(unsigned_ + "]"); }, Fails<FormatError>("does not parse: "));
}

}  // namespace
}  // namespace overture::test
