/*
 * Follows updates from a server into the download cache and checks which files are fetched, kept,
 * removed, refused or set aside. The usual round is to publish a version, call UpdateManifest,
 * then Download, and to Restart in order to see what was really saved. Reads are often joined with
 * the version into one string, so "11" means version 1 with the content "1". The later tests
 * damage the cache or block its paths and expect the next pass to repair it.
 */
#include "HostedPackage.h"
#include "engine/base/FileStream.h"
#include "support/LogCapture.h"

namespace overture::test {
namespace {

using namespace engine;
using namespace testing;
using Update = HostedPackage;

TEST_F(Update, FetchesOnlyWhatChangedAndRemovesWhatIsNoLongerNamed) {
    Publisher::Files files{{"ui/a.txt", "a"}, {"ui/b.txt", "b"}, {"code.bytes", "1"}, {"old.txt", "old"}};
    publisher.Ship(System::GameFolder(), "1", files);
    Restart();
    EXPECT_EQ(Main().Version(), "1");

    files["code.bytes"] = "2";
    files["maps/town.txt"] = "town";
    publisher.Publish("2", files);
    UpdateManifest();
    // The changed code.bytes and the new maps/town.txt; the ui files still come from the game
    // folder. The new manifest already applies, so a read before the download throws instead of
    // giving the old content.
    EXPECT_EQ(Main().CreateDownloader({}).fileCount, 2);
    EXPECT_THAT([&] { Read("code.bytes"); }, Fails<FileNotFoundError>("not downloaded"));
    Download();
    EXPECT_EQ(Read("code.bytes") + Read("ui/a.txt") + Read("maps/town.txt"), "2atown");
    EXPECT_THAT(server.Requests().front().target, StartsWith("/MainPackage.version?timestamp="));

    files["code.bytes"] = "3";
    files.erase("old.txt");
    const Manifest third = publisher.Publish("3", files);
    // Leaves only the requests of the next update to be counted.
    server.ForgetRequests();
    RestartAndUpdate();
    EXPECT_EQ(server.RequestCount(), 3) << "the version, its manifest and one bundle";
    EXPECT_EQ(Read("code.bytes") + Read("old.txt"), "3(none)");
    // The bundles of ui/a.txt and ui/b.txt are not listed because they were shipped, and the
    // bundle of the second code.bytes is gone.
    EXPECT_THAT(FilesIn(Cache()), UnorderedElementsAre("saved.manifest", BundleOf(third, "code.bytes"),
                                                       BundleOf(third, "maps/town.txt")));

    files.erase("maps/town.txt");
    publisher.Publish("4", files);
    Restart();
    UpdateManifest();
    EXPECT_THAT(FilesIn(Cache()), UnorderedElementsAre("saved.manifest", BundleOf(third, "code.bytes")))
        << "a version with nothing to fetch is saved at once";
}

TEST_F(Update, AVersionIsSavedOnlyWhenItIsWholeAndAskedFor) {
    publisher.Publish("1", {{"a.txt", "1"}});
    RestartAndUpdate();
    publisher.Publish("2", {{"a.txt", "2"}});

    UpdateManifest();
    // No download came before this start, so version 2 was in use but not whole, and version 1 is
    // still the saved one.
    Restart();
    EXPECT_EQ(Main().Version() + Read("a.txt"), "11");

    // With false the version is used for this run only: even after a full download the next start
    // returns to version 1.
    game.Await(Main().UpdateManifest("2", false, kPatient));
    Download();
    EXPECT_EQ(Read("a.txt"), "2");
    Restart();
    EXPECT_EQ(Main().Version() + Read("a.txt"), "11");

    // The bundles of version 2 are already there, so this call alone saves it, and the next start
    // works with the server stopped.
    UpdateManifest();
    server.Stop();
    Restart();
    EXPECT_EQ(Main().Version() + Read("a.txt"), "22");
}

TEST_F(Update, WhatAnAbandonedUpdateLeftGoesBeforeTheNextOneNeedsTheRoom) {
    const Manifest first = publisher.Publish("1", {{"a.txt", "1"}});
    RestartAndUpdate();
    const Manifest second = publisher.Publish("2", {{"a.txt", "2"}, {"b.txt", "b"}, {"c.txt", "c"}});
    server.Misbehave("/" + BundleOf(second, "c.txt"), {.cutAt = 10});
    UpdateManifest();
    // One file at a time, so that a.txt and b.txt are complete before c.txt breaks off after 10
    // bytes.
    EXPECT_THAT([&] { Download({.filesAtOnce = 1}); }, Fails<IoError>());
    // The saved manifest, two bundles of a.txt, the bundle of b.txt and the partial c.txt.
    ASSERT_THAT(FilesIn(Cache()), SizeIs(5));

    publisher.Publish("3", {{"a.txt", "3"}, {"b.txt", "b"}});
    Restart();
    UpdateManifest();
    // Checked before a download. The first a.txt stays because version 1 is still the saved one,
    // and b.txt because version 3 names it too; the second a.txt and the partial file are gone.
    EXPECT_THAT(FilesIn(Cache()),
                UnorderedElementsAre("saved.manifest", BundleOf(first, "a.txt"), BundleOf(second, "b.txt")));
}

TEST_F(Update, RefusesWhatThePublisherDidNotSignForThisRequest) {
    const Manifest first = publisher.Publish("1", {{"a.txt", "1"}});
    RestartAndUpdate();
    const std::string genuine =
        publisher.Publish("2", {{"a.txt", "2"}}).SignedText(publisher.Keys().privateKey);
    std::string altered = genuine;
    altered.replace(altered.find("a.txt"), 1, "b");

    // Some of these texts carry a valid signature, but for another version or package, so the
    // names inside must be compared with the request as well.
    const std::string manifest = "/MainPackage_2.manifest", version = "/MainPackage.version";
    const struct {
        std::string path, content, error;
    } cases[] = {
        {manifest, altered, "signature does not match"},
        {manifest, genuine.substr(0, genuine.size() / 2), "the manifest is incomplete"},
        {manifest, "", "the manifest is empty"},
        {manifest, Manifest("MainPackage", "2", {}).UnsignedText(), "signature"},
        {manifest, Manifest("MainPackage", "2", {}).SignedText(KeyPair::Generate().privateKey), "signature"},
        {manifest, first.SignedText(publisher.Keys().privateKey), "for version 1, not 2"},
        {manifest, Manifest("Other", "2", {}).SignedText(publisher.Keys().privateKey), "for package Other"},
        {version, "../../2", "cannot be a package version"},
        {version, "2?x=", "cannot be a package version"},
        {version, "", "cannot be a package version"},
        {version, std::string(2000, '2'), "longer than"},
    };
    for (const auto& [path, content, error] : cases) {
        // Ends the fault of the previous case, so that each one meets a single wrong answer.
        server.Behave();
        server.Misbehave(path, {.content = content});
        EXPECT_THAT([&] { UpdateManifest(); }, Fails(error));
        EXPECT_EQ(Main().Version() + Read("a.txt"), "11");
    }

    // The saved manifest is checked again at the start, and an altered one leaves the package
    // without a version.
    ReplaceFile(Cache() / "saved.manifest", altered);
    Restart();
    EXPECT_EQ(Main().Version(), "") << "what is saved came from outside too";
    EXPECT_THAT([] { Main().CreateDownloader({}); }, Fails<InvalidOperationError>("no version"));
}

TEST_F(Update, TurnsToTheFallbackAddressForEverything) {
    publisher.Publish("1", {{"a.txt", "1"}});
    TestServer main;
    main.Misbehave("/", {.content = "<html>Please log in</html>"});

    Restart(HostAt(main.Url(), server.Url()));
    UpdateManifest();
    Download();
    EXPECT_EQ(Read("a.txt"), "1");
    // The version, the manifest and the bundle are each asked for here first, and each answer is
    // turned down for its content.
    EXPECT_EQ(main.RequestCount(), 3);
}

TEST_F(Update, DamageIsNoticedBeforeUseAndMendedByTheNextPass) {
    const std::string content = Noise(5000, 1);
    const Path bundle = Cache() / BundleOf(publisher.Publish("1", {{"a.bytes", content}}), "a.bytes");
    const auto damage = [&] {
        FileStream file(bundle, FileMode::Open);
        file.SetPosition(2000);
        file.Write(AsBytes("damage"));
    };
    // Expects exactly one file to fetch. The text is released at the end, so that the next Read
    // goes to the bundle again and not to an asset still in memory.
    const auto expectMended = [&] {
        EXPECT_EQ(Main().CreateDownloader({}).fileCount, 1);
        Download();
        EXPECT_EQ(Read("a.bytes"), content);
        Main().ReleaseUnused();
    };
    RestartAndUpdate();

    damage();
    Restart();
    EXPECT_THAT([&] { Read("a.bytes"); }, Fails("damaged"));
    expectMended();

    damage();  // while the bundle is open
    EXPECT_THAT([&] { Read("a.bytes"); }, Fails<FormatError>("damaged"));
    expectMended();

    // No read comes before the downloader here, so it has to notice the wrong size by itself.
    std::filesystem::resize_file(bundle, 100);  // while it is open, and mended before it is read again
    expectMended();

    RestartAndUpdate();
    std::filesystem::resize_file(bundle, 100);  // after the check at the start
    expectMended();

    // The manifest in memory outlives the cleared folder, which is why the downloader still knows
    // what to fetch.
    EXPECT_TRUE(ClearDownloadCache());
    EXPECT_THAT(FilesIn(Cache()), IsEmpty());
    expectMended();
}

TEST_F(Update, WhatStandsWhereTheCacheKeepsAFolderOrAFileIsSetAsideAndTheUpdateGoesOn) {
    publisher.Publish("1", {{"a.txt", "1"}});
    RestartAndUpdate();
    const Manifest second = publisher.Publish("2", {{"a.txt", "1"}, {"b.txt", "b"}});
    const TemporaryFolder whole;
    std::filesystem::copy(Cache(), whole / "cache");

    const Path root = DownloadCacheFolder();
    // The text of a.txt is the same in both versions, whereas b.txt is new, so its partial file is
    // where the coming download would write.
    const Path bundle = Cache() / BundleOf(second, "a.txt");
    const Path partial = Cache() / (second.FindPath("b.txt")->bundle.hash + ".partial");
    const std::pair<Path, Stray> cases[] = {
        {root, Stray::File},
        {root, Stray::DanglingLink},
        {Cache(), Stray::File},
        {Cache(), Stray::Pipe},
        {Cache() / "saved.manifest", Stray::Folder},
        {Cache() / "saved.manifest", Stray::Pipe},
        {Cache() / "saved.manifest", Stray::DanglingLink},
        {bundle, Stray::Folder},
        {bundle, Stray::Pipe},
        {bundle, Stray::DanglingLink},
        {partial, Stray::Folder},
        {partial, Stray::Pipe},
        {partial, Stray::DanglingLink},
    };
    for (const auto& [path, stray] : cases) {
        SCOPED_TRACE(
            fmt::format("{} at {}", NameOf(stray), path.lexically_relative(root.parent_path()).string()));
        // Each case starts from the same copy of version 1, without the leftovers of the one
        // before.
        std::filesystem::remove_all(root);
        CreateFolder(root);
        std::filesystem::copy(whole / "cache", Cache());
        PutStray(path, stray);
        Path aside = path;
        // Appends to the name itself; the operator / would add a folder level.
        aside += ".damaged";

        const LogCapture log;
        Restart();
        // Asked right after the start, before the update, and without following links, so that a
        // dangling link counts too.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
        UpdateManifest();
        Download();
        EXPECT_EQ(Read("a.txt") + Read("b.txt"), "1b");
        EXPECT_EQ(log.Count(fmt::format("{} is set aside as {}", path.string(), aside.filename().string())),
                  1);
        EXPECT_THAT(log.Errors(), IsEmpty());

        Restart();
        EXPECT_EQ(Main().Version() + Read("a.txt") + Read("b.txt"), "21b") << "the version is saved";
    }
}

TEST_F(Update, NeedsThePublicKey) {
    RemoveFile(System::GameFolder() / "resources/package-key.pub");
    EXPECT_THAT([&] { Restart(); }, Fails<FileNotFoundError>("package-key.pub"));
    // The failed start must leave no half-ready package: using it says that it is not initialised.
    EXPECT_THAT([] { Main().Version(); }, Fails<InvalidOperationError>("not initialised"));
}

}  // namespace
}  // namespace overture::test
