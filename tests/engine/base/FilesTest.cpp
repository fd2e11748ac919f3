
/*
 * Checks that replacing a file happens wholly or not at all, and that errors carry the path
 * concerned.
 */
#include <gmock/gmock.h>

#include "engine/base/Files.h"
#include "support/Folders.h"
#include "support/FullDisk.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

using test::Fails;

TEST(Files, AWriteThatFailsHalfwayLeavesTheOldFileAndNoLitter) {
    const test::TemporaryFolder folder;
    ReplaceFile(folder / "a/file", "old");

    {
        // The 5000 bytes do not fit, so the write breaks off after it has begun. The disk is whole
        // again after this block.
        const test::FullDisk disk(1000);
        EXPECT_THAT([&] { ReplaceFile(folder / "a/file", Bytes(5000)); }, Fails<IoError>("a/file"));
    }

    EXPECT_EQ(ReadTextFile(folder / "a/file"), "old");
    // A single entry means that no temporary file stayed beside the old one.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder / "a")), 1);
}

TEST(Files, FailuresNameThePath) {
    const test::TemporaryFolder folder;
    EXPECT_THAT([&] { ReadFile(folder / "missing"); }, Fails<FileNotFoundError>("missing"));
    EXPECT_THAT([&] { ReadFile(folder.Get()); }, Fails<IoError>(folder.Get()));
}

}  // namespace
}  // namespace overture::engine
