/*
 * Runs a process-wide key-value store against real files and checks what is left after a kill, a
 * damaged file, a full disk and a path that cannot be opened. The store is reached through static
 * calls, so each test first opens it on a path in its own temporary folder. Where storage fails,
 * the tests expect a logged message and values that still read back, not an exception.
 */
#include <csignal>

#include <gmock/gmock.h>

#include "engine/system/KeyValueStore.h"
#include "support/Folders.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"

namespace overture::engine {
namespace {

TEST(KeyValueStore, ValuesSurviveTheProcessBeingKilled) {
    const test::TemporaryFolder folder;
    // The length is given because the text holds a zero byte: 3 bytes for the character, 1 for the
    // zero and 5 for the rest make 9. Without it the string would end after 3.
    const std::string text("中\0'; --", 9);
    const auto writeAndDie = [&] {
        KeyValueStore::Open(folder / "store");
        KeyValueStore::SetInt("cleared", 1);
        KeyValueStore::Clear();
        KeyValueStore::SetInt("int", -7);
        KeyValueStore::SetFloat("float", 2);
        KeyValueStore::SetText("text", text);
        KeyValueStore::SetText("digits", "12");
        KeyValueStore::SetInt("removed", 1);
        KeyValueStore::Remove("removed");
        // SIGKILL cannot be caught, so no destructor or Close gets to run, and whatever is read
        // back must have left the process during the calls above.
        std::raise(SIGKILL);
    };
    // The death test runs the lambda in a child process, so the parent shares the folder with it
    // but none of its memory.
    EXPECT_EXIT(writeAndDie(), testing::KilledBySignal(SIGKILL), "");

    KeyValueStore::Open(folder / "store");
    EXPECT_EQ(KeyValueStore::GetInt("int"), -7);
    EXPECT_EQ(KeyValueStore::GetFloat("float"), 2);
    EXPECT_EQ(KeyValueStore::GetText("text"), text);
    // A value of another type gives the fallback: the text "12" is not parsed as a number, nor is
    // the float 2 turned into an int.
    EXPECT_EQ(KeyValueStore::GetInt("digits", 5), 5);
    EXPECT_EQ(KeyValueStore::GetInt("float", 5), 5);
    EXPECT_FALSE(KeyValueStore::Has("removed") || KeyValueStore::Has("cleared"));
}

TEST(KeyValueStore, ADamagedFileIsSetAsideAndTheStoreWorksAgain) {
    // In the header, and in the page that holds the values.
    for (const std::size_t damagedAt : {0, 4096}) {
        const test::TemporaryFolder folder;
        KeyValueStore::Open(folder / "store");
        KeyValueStore::SetInt("old", 1);
        KeyValueStore::Close();
        Bytes file = ReadFile(folder / "store");
        std::ranges::fill(std::span(file).subspan(damagedAt, 64), 0xAB);
        ReplaceFile(folder / "store", file);

        const test::LogCapture log;
        KeyValueStore::Open(folder / "store");
        EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("damaged")));
        EXPECT_EQ(ReadFile(folder / "store.damaged"), file);
        EXPECT_FALSE(KeyValueStore::Has("old"));

        KeyValueStore::SetInt("new", 2);
        KeyValueStore::Open(folder / "store");
        EXPECT_EQ(KeyValueStore::GetInt("new"), 2);
    }
}

TEST(KeyValueStore, OnAFullDiskAChangeIsLoggedAndHoldsForTheRun) {
    const test::TemporaryFolder folder;
    const test::LogCapture log;
    KeyValueStore::Open(folder / "store");
    // 1,048,576 bytes, about ten times what the FullDisk below is given.
    const std::string text(1 << 20, 'x');
    {
        const test::FullDisk disk(100'000);
        KeyValueStore::SetText("big", text);
    }
    EXPECT_EQ(log.Count("for this run only"), 1);
    EXPECT_EQ(KeyValueStore::GetText("big"), text);
}

TEST(KeyValueStore, WithoutAFileValuesHoldForTheRun) {
    const test::TemporaryFolder folder;
    const test::LogCapture log;
    KeyValueStore::Open(folder / "no/such/folder");
    KeyValueStore::SetInt("key", 3);
    EXPECT_EQ(KeyValueStore::GetInt("key"), 3);
    EXPECT_EQ(log.Count("nothing is saved"), 1);
}

}  // namespace
}  // namespace overture::engine
