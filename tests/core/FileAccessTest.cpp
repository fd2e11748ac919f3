/*
 * Exercises FileManager, whose paths are relative to the persistent folder, and IOUtil, which
 * takes paths as they are. Each test creates a TestGame before touching files and then compares
 * complete listings, so leftovers show up as well as losses.
 */
#include <fstream>

#include <gmock/gmock.h>

#include "core/FileManager.h"
#include "core/IOUtil.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using testing::ElementsAre, testing::IsEmpty;
constexpr auto kAll = SearchOption::AllDirectories;

/// Each file holds its own path.
void WriteFiles(std::initializer_list<std::string> paths) {
    for (const std::string& path : paths) FileManager::WriteText(path, path);
}

// For IOUtil, and for comparing with the full paths that the write methods return.
std::string Full(const std::string& path) {
    return FileManager::PersistentPath() + "/" + path;
}

TEST(FileManager, WritesReadsAndDeletesBelowThePersistentFolder) {
    TestGame game;
    EXPECT_EQ(FileManager::ReadBytes("a/b/c"), std::nullopt);
    EXPECT_EQ(FileManager::ReadText("a/b/c"), std::nullopt);

    // The first three bytes are a UTF-8 byte order mark, which ReadText drops. A leading slash in
    // the path still means the persistent folder.
    EXPECT_EQ(FileManager::WriteBytes("a/b/c", Bytes{0xEF, 0xBB, 0xBF, 'x'}), Full("a/b/c"));
    EXPECT_EQ(FileManager::ReadText("/a/b/c"), "x");
    FileManager::WriteBytes("a/b/c", Bytes{});
    EXPECT_EQ(FileManager::ReadBytes("a/b/c"), Bytes{});

    // Each call names the wrong kind of entry, a folder as a file and a file as a folder, and must
    // do nothing.
    FileManager::DeleteFile("a/b");
    FileManager::DeleteDirectory("a/b/c");
    EXPECT_TRUE(FileManager::HasFile("a/b/c"));
    EXPECT_THAT([] { FileManager::WriteText("a/b", "a folder"); }, Fails<IoError>("a/b"));

    // Writing no value leaves no file behind, unlike the empty bytes above, and still returns the
    // path.
    EXPECT_EQ(FileManager::WriteBytes("a/b/c", std::nullopt), Full("a/b/c"));
    FileManager::WriteText("a/b/c", std::nullopt);
    EXPECT_THAT(FileManager::GetFileList("a", "*", kAll), IsEmpty());
}

TEST(FileManager, NeverRewritesAFileInPlace) {
    TestGame game;
    std::ifstream reader(FileManager::WriteText("cache", "old"));
    // The open reader has not read anything yet. It can see "old" only if the new text went into
    // another file that then took over the name.
    FileManager::WriteText("cache", "new");

    std::string seen;
    reader >> seen;
    EXPECT_EQ(seen, "old");
    EXPECT_EQ(FileManager::ReadText("cache"), "new");
}

TEST(FileManager, ListsMatchingNamesRelativeToThePersistentFolder) {
    TestGame game;
    WriteFiles({"d/a.txt", "d/[b].txt.txt", "d/中.png", "d/sub/deep/c.txt"});

    EXPECT_THAT(FileManager::GetFileList("missing"), IsEmpty());
    EXPECT_THAT(FileManager::GetFileList("d", "*.txt"), ElementsAre("d/[b].txt.txt", "d/a.txt"));
    // Brackets are literal characters here, not a set.
    EXPECT_THAT(FileManager::GetFileList("d", "[b]*t*"), ElementsAre("d/[b].txt.txt"));
    // A question mark stands for one character, so the three bytes of 中 match it. The pattern is
    // held against the name alone, not the path.
    EXPECT_THAT(FileManager::GetFileList("d/", "?.???", kAll),
                ElementsAre("d/a.txt", "d/sub/deep/c.txt", "d/中.png"));
    EXPECT_THAT(FileManager::GetDirectoryList("d", "*", kAll), ElementsAre("d/sub", "d/sub/deep"));
}

TEST(FileManager, DeletesTheSubFoldersThatLackThePrefix) {
    TestGame game;
    WriteFiles({"res/1.0/a", "res/1.1/a", "res/2.0/deep/a", "res/file"});
    // The prefix is compared with paths that include the parent, so "1" alone would protect
    // nothing. The plain file in res is not a folder and stays.
    FileManager::DeleteAllSubDir("res", "res/1");

    EXPECT_THAT(FileManager::GetFileList("res", "*", kAll),
                ElementsAre("res/1.0/a", "res/1.1/a", "res/file"));
    EXPECT_EQ(game.Logged().Count("[RemoteRes] delete res/2.0"), 1);
}

TEST(IOUtil, SyncsATreeWithOrWithoutTrailingSeparators) {
    TestGame game;
    // Makes IOUtil's relative paths and FileManager's point to the same files.
    std::filesystem::current_path(FileManager::PersistentPath());
    // The roots' own names come again further down.
    WriteFiles({"from/a", "from/x/from/to/b", "from/x/a.skip"});

    for (const auto& [source, target] : {std::pair("from", "to"), {"from/", "to"}, {"from", "to/"}}) {
        IOUtil::DeleteDirectoryIfExits("to");
        WriteFiles({"to/a", "to/stale", "to/x/keep/stale", "to/keep/c", "to/b.skip"});
        // Files ending in .skip are neither copied nor removed. The name keep protects to/keep but
        // not to/x/keep, so the stale file in there goes.
        IOUtil::SyncDir(source, target, {".skip"}, {"keep"});

        EXPECT_THAT(FileManager::GetFileList("to", "*", kAll),
                    ElementsAre("to/a", "to/b.skip", "to/keep/c", "to/x/from/to/b"));
        EXPECT_EQ(FileManager::ReadText("to/a"), "from/a");
    }

    EXPECT_THAT([] { IOUtil::SyncDir("nowhere", "new"); }, Fails("[IOUtil] sourceDir nowhere not exists"));
    // A missing source must be noticed before the target is created.
    EXPECT_FALSE(engine::IsFolder("new"));
}

TEST(IOUtil, DeletesFoldersThatHoldNothingOfWorth) {
    TestGame game;
    WriteFiles({"t/a/b/x.meta", "t/a/.meta", "t/c/x.meta", "t/c/real.txt", "t/d/named.meta/real.txt"});
    // A folder goes when nothing but .meta files is left below it, so t/a/b and then t/a
    // disappear. Beside real.txt the .meta file stays, and a folder merely named like one is
    // judged by its content.
    IOUtil::DeleteEmptyDir(Full("t"), {".meta"});

    EXPECT_THAT(FileManager::GetFileList("t", "*", kAll),
                ElementsAre("t/c/real.txt", "t/c/x.meta", "t/d/named.meta/real.txt"));
    EXPECT_FALSE(engine::IsFolder(Full("t/a")));
}

}  // namespace
}  // namespace overture::test
