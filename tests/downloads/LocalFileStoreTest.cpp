/*
 * Checks how downloaded files are kept on disk under a key, and how a stored copy is compared with
 * an MD5 record from the server before it is used again. LocalFileManager saves and reads the
 * bytes; SecuredLocalFileManager builds on it, with the file's address as the key and the record
 * at that address plus .md5. The VerifiedFiles tests read the order of decisions from the paths
 * that the server was asked for.
 */
#include "downloads/HttpDownloadException.h"
#include "downloads/LocalFileManager.h"
#include "downloads/Md5Utils.h"
#include "downloads/SecuredLocalFileManager.h"
#include "support/FullDisk.h"
#include "support/TestGame.h"
#include "support/TestServer.h"
#include "support/Throws.h"

namespace overture {
namespace {

using engine::ToBytes;
using test::Fails;
using ::testing::ElementsAre;

// The MD5 of "abc" with each byte written without padding: the second byte, 0x01, gives "1" and
// not "01", so the record has 31 digits where the usual form has 32.
const std::string kRecordOfAbc = "90150983cd24fb0d6963f7d28e17f72";

TEST(LocalFileStore, FilesAreNamedAndCheckedByTheTwoFormsOfMd5) {
    test::TestGame game;
    EXPECT_FALSE(LocalFileManager::HasFile("abc"));
    EXPECT_THAT([] { LocalFileManager::GetLocalFileData("abc"); }, Fails<FileNotFoundError>());

    game.Await(LocalFileManager::SaveToLocalFileAsync("abc", ToBytes("abc")));

    const Path folder = engine::System::PersistentFolder() / "LocalFileData";
    // Key and content are both "abc", so one digest shows both forms: the file name has all 32
    // digits in upper case, the record is lower case and unpadded.
    EXPECT_EQ(Md5Utils::GetFileMd5(folder / "900150983CD24FB0D6963F7D28E17F72.data"), kRecordOfAbc);
    EXPECT_EQ(Md5Utils::GetFileMd5(folder / "missing"), "");
}

TEST(LocalFileStore, SavesOfOneKeyLandInOrderEvenWhenTheGameQuits) {
    test::TestGame game;
    // Writing 8 MiB takes far longer than writing the few bytes that follow, so an unordered small
    // save would overtake it. The tasks are forgotten, which leaves it to Shutdown to see the
    // queued saves through.
    LocalFileManager::SaveToLocalFileAsync("key", Bytes(8 << 20)).Forget();
    for (const char* text : {"second", "third", "last"}) {
        LocalFileManager::SaveToLocalFileAsync("key", ToBytes(text)).Forget();
    }

    game.Shutdown();

    EXPECT_TRUE(LocalFileManager::GetLocalFileData("key") == ToBytes("last"));
}

TEST(LocalFileStore, ASaveThatFailsHalfWayLeavesTheOldContent) {
    test::TestGame game;
    game.Await(LocalFileManager::SaveToLocalFileAsync("key", ToBytes("old")));
    // The save below is 2 MiB, twice the size given here, so it fails when part of it may already
    // be written.
    const test::FullDisk disk(1 << 20);

    EXPECT_THAT([&] { game.Await(LocalFileManager::SaveToLocalFileAsync("key", Bytes(2 << 20))); },
                Fails("LocalFileManager SaveError IoError"));

    EXPECT_TRUE(LocalFileManager::GetLocalFileData("key") == ToBytes("old"));
    // A small save of the same key still succeeds, so the failed one has not blocked those that
    // come after it.
    game.Await(LocalFileManager::SaveToLocalFileAsync("key", ToBytes("new")));
}

class VerifiedFiles : public ::testing::Test {
protected:
    VerifiedFiles() {
        server.Serve("/f", "abc");
        server.Serve("/f.md5", kRecordOfAbc);
    }

    /// Loads the file, and says which paths the server was asked for.
    std::vector<std::string> Load(const std::string& expected, bool useLocal = true) {
        // Only the requests of this one load may count, whatever the test loaded before.
        server.ForgetRequests();
        EXPECT_EQ(game.Await(SecuredLocalFileManager::GetRemoteFileAsync(url, false, useLocal)),
                  ToBytes(expected));
        std::vector<std::string> asked;
        // Cutting at the = removes the stamp, which differs on each run: "/f.md5?randomstamp=12"
        // becomes "/f.md5?randomstamp". Without a =, find returns npos and the path stays whole.
        for (const auto& request : server.Requests())
            asked.push_back(request.target.substr(0, request.target.find('=')));
        return asked;
    }

    test::TestServer server;
    test::TestGame game;
    // Must stay below server, because members are initialised in the order of their declaration
    // and this one calls server.Url.
    const std::string url = server.Url("/f");
};

TEST_F(VerifiedFiles, AStoredCopyIsUsedOnlyWhileItMatchesTheRecord) {
    const auto recordThenFile = ElementsAre("/f.md5?randomstamp", "/f");
    // With nothing stored there is nothing to compare, so the record is not fetched. The second
    // load fetches the record alone, and the third fetches the file as well because it declines
    // the local copy.
    EXPECT_THAT(Load("abc"), ElementsAre("/f"));
    EXPECT_THAT(Load("abc"), ElementsAre("/f.md5?randomstamp"));
    EXPECT_THAT(Load("abc", false), recordThenFile);

    // Saving under the same address replaces the good copy, so the digest no longer matches and
    // the next load has to download and store the file anew.
    game.Await(LocalFileManager::SaveToLocalFileAsync(url, ToBytes("damaged")));
    EXPECT_THAT(Load("abc"), recordThenFile);
    EXPECT_EQ(LocalFileManager::GetLocalFileData(url), ToBytes("abc"));

    // The comparison is exact: a line break at the end or the padded 32-digit form counts as a
    // mismatch. That costs a download but does not fail the load.
    for (const std::string& record : {kRecordOfAbc + "\n", std::string("900150983cd24fb0d6963f7d28e17f72")}) {
        server.Serve("/f.md5", record);
        EXPECT_THAT(Load("abc"), recordThenFile);
    }
}

TEST_F(VerifiedFiles, AStoredCopyWithoutARecordFailsTheLoad) {
    Load("abc");
    server.Misbehave("/f.md5", {.status = 500});

    // The expected text plays no part here, since Await throws before it is compared. The task
    // names the record that is missing, while the HTTP status goes to the log.
    EXPECT_THAT([&] { Load(""); }, Fails("Fail to down load md5 record : " + url));
    EXPECT_EQ(game.Logged().Count("Code 500"), 1);
}

TEST_F(VerifiedFiles, ABodyCutShortIsNotStored) {
    server.Misbehave("/f", {.cutAt = 2});

    EXPECT_THAT([&] { Load(""); }, Fails<HttpDownloadException>());
    EXPECT_FALSE(LocalFileManager::HasFile(url));
}

}  // namespace
}  // namespace overture
