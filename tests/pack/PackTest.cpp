/*
 * Runs the pack program as a separate process and judges it by its exit status, its output and the
 * files it leaves. The fixture works in a temporary folder with three small files as content and a
 * new pair of keys. Build supplies the usual options, so that a test names only those it changes.
 * One test also reads a package back with the classes Manifest, BundleStream and Bundle.
 */
#include <map>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "content/BundleStream.h"
#include "engine/packages/Bundle.h"
#include "engine/packages/Manifest.h"
#include "support/Folders.h"
#include "support/Process.h"

namespace overture::test {
namespace {

using namespace engine;
using namespace testing;
namespace fs = std::filesystem;

class Pack : public Test {
protected:
    Pack() {
        // Has to come first: the relative paths here, in the tests and in the started program are
        // all resolved against this folder.
        fs::current_path(folder.Get());
        ReplaceFile("content/a.txt", std::string(1000, 'a'));
        ReplaceFile("content/ui/b.png", "b");
        // Covers a name outside ASCII and a file without content.
        ReplaceFile("content/ui/文字.txt", "");
        EXPECT_EQ(Run({"keygen", "--out", "keys"}), 0) << output;
    }

    int Run(std::vector<std::string> words) {
        words.insert(words.begin(), BuildFolder() / "bin/pack");
        Process pack(words);
        const int status = pack.Wait();
        // Each run replaces the output, so a check always sees that of the latest one.
        output = pack.Output();
        return status;
    }

    /// Builds version 1 of content/ into out/, but for the options that are given.
    int Build(std::map<std::string, std::string> options = {}) {
        // Inserting into a map skips names that are already there, so the options given by the
        // test win over these.
        options.insert({{"--content", "content"},
                        {"--version", "1"},
                        {"--key", "keys/package-key.pem"},
                        {"--out", "out"}});
        std::vector<std::string> words{"build"};
        for (const auto& [name, value] : options) words.insert(words.end(), {name, value});
        return Run(words);
    }

    // Files are listed by name without their folder, so the contents of two folders can be
    // compared directly. Subfolders are not entered.
    static std::map<Path, Bytes> FilesIn(const Path& path) {
        std::map<Path, Bytes> files;
        for (const auto& entry : fs::directory_iterator(path))
            files[entry.path().filename()] = ReadFile(entry);
        return files;
    }

    TemporaryFolder folder;
    std::string output;
};

TEST_F(Pack, TheSameContentGivesTheSameFiles) {
    ASSERT_EQ(Build(), 0) << output;
    EXPECT_THAT(output, HasSubstr("3 files in 2 bundles"));
    // Two bundles and two further files, one of which is the signed manifest.
    EXPECT_THAT(FilesIn("out"), SizeIs(4));

    // None of what changes here may reach the package: the time of a file, its permissions, the
    // time zone, or a content folder given as an absolute path with a slash at the end.
    fs::last_write_time("content/a.txt", fs::last_write_time("content/a.txt") - std::chrono::hours(1000));
    fs::permissions("content/ui/b.png", fs::perms::owner_all);
    setenv("TZ", "Asia/Tokyo", 1);
    ASSERT_EQ(Build({{"--content", (folder / "content/").native()}, {"--out", "again"}}), 0) << output;
    EXPECT_EQ(FilesIn("again"), FilesIn("out"));
}

TEST_F(Pack, SignsWithItsKeyAndEnciphersOnRequest) {
    ASSERT_EQ(Build({{"--xor", std::to_string(BundleStream::KEY)}}), 0) << output;
    const Manifest manifest = Manifest::ParseSigned(ReadTextFile("out/MainPackage_1.manifest"),
                                                    ReadTextFile("keys/package-key.pub"));
    const BundleInfo& info = manifest.FindPath("ui/文字.txt")->bundle;
    // The package was enciphered with the key that BundleStream uses, so reading through this
    // stream gives back the plain bundle. Both files of ui are in it, including the empty one.
    const auto stream = std::make_shared<BundleStream>(Path("out") / info.FileName(), FileMode::Open);
    const auto bundle = Bundle::FromStream(stream, info.checksum, 7);
    EXPECT_EQ(bundle->Read("ui/b.png"), ToBytes("b"));
    EXPECT_THAT(bundle->Read("ui/文字.txt"), IsEmpty());
}

TEST_F(Pack, GuardsThePrivateKey) {
    EXPECT_EQ(fs::status("keys/package-key.pem").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    const auto keys = FilesIn("keys");
    // Existing keys are not overwritten: the command fails and both files keep their bytes.
    EXPECT_EQ(Run({"keygen", "--out", "keys"}), 1);
    EXPECT_EQ(FilesIn("keys"), keys);
}

TEST_F(Pack, SaysWhatIsWrongAndWritesNothing) {
    ReplaceFile("twins/a.txt", "");
    // The two names differ only in case, which is not enough to give them separate addresses.
    ReplaceFile("twins/A.txt", "");
    // A private key kept within the content would be packed along with it. An output folder placed
    // there is refused too.
    ReplaceFile("careless/my.key", ReadFile("keys/package-key.pem"));
    const std::pair<std::map<std::string, std::string>, std::string> cases[] = {
        {{{"--content", "nowhere"}}, "no content folder nowhere"},
        {{{"--content", "twins"}}, "the same address"},
        {{{"--version", "../1"}}, "cannot be a package version"},
        {{{"--key", "keys/package-key.pub"}}, "not an Ed25519 private key"},
        {{{"--out", "content/out"}}, "inside the content"},
        {{{"--content", "careless"}, {"--key", "careless/my.key"}}, "inside the content"},
    };
    for (const auto& [options, complaint] : cases) {
        EXPECT_EQ(Build(options), 1);
        EXPECT_THAT(output, HasSubstr(complaint));
    }
    EXPECT_FALSE(fs::exists("out"));
    // Status 2 stands for a command line that cannot be used, 1 for a command that was understood
    // but failed.
    EXPECT_EQ(Run({"build"}), 2);
    EXPECT_EQ(Run({"bogus", "--out", "out"}), 2);
    EXPECT_THAT(output, HasSubstr("bogus is not a command. The commands are keygen, build, image, metadata"));
    EXPECT_EQ(Run({"image", "--module", "content/a.txt", "--out", "a.bytes"}), 1);
}

TEST_F(Pack, RefusesADocumentThatThePlayerCouldNotRead) {
    ReplaceFile("content/hotroot.scene", "// The first screen.\n{\"nodes\": [{\"name\": \"Root\"}]}\n");
    ReplaceFile("content/Night/Pipeline.settings", "{\"renderers\": []}");
    // This is no complete document, yet the build succeeds, so folders that begin with a dot are
    // not checked.
    ReplaceFile("content/.drafts/Half.scene", "{");
    ASSERT_EQ(Build(), 0) << output;

    // The same text, cut short, in each kind of document.
    const std::string cutShort = "// The first screen.\n{\"nodes\": [{\"name\": \"Root\"}";
    for (const char* file :
         {"hotroot.scene", "Heading.template", "Night/Pipeline.settings", "Night/Moon.material"}) {
        const Path path = Path("content") / file;
        const std::optional<Bytes> sound = IsFile(path) ? std::optional(ReadFile(path)) : std::nullopt;
        ReplaceFile(path, cutShort);
        EXPECT_EQ(Build({{"--out", "faulty"}}), 1);
        EXPECT_THAT(output, HasSubstr(fmt::format("pack: {}: parse error at line 2, column 28", file)));
        // Puts the sound file back, or removes one that was not there before, so that each round
        // has a single faulty document and the message has to name that one.
        sound ? ReplaceFile(path, *sound) : RemoveFile(path);
    }
    EXPECT_FALSE(fs::exists("faulty"));
}

}  // namespace
}  // namespace overture::test
