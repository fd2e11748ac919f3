#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <ranges>
#include <thread>

#include <sys/mman.h>
#include <sys/wait.h>

#include "ConsoleGame.h"
#include "console/LogSetLock.h"
#include "console/SharedLogSetId.h"
#include "engine/base/FolderListing.h"
#include "support/LogCapture.h"

namespace overture::test {
namespace {

using engine::KeyValueStore;
using testing::ElementsAre;

class Rotation : public ConsoleGame {
protected:
    Rotation() {
        ManagedLogFile::OnCurrentLogFileChanged.Connect([this] { ++changes; });
    }

    static std::vector<std::string> Folders() {
        std::vector<std::string> names;
        for (const Path& folder :
             engine::ListFolders(LogFilePathConfig::versionRoot(), SearchOption::TopDirectoryOnly)) {
            names.push_back(folder.filename());
        }
        return names;
    }

    int changes = 0;
};

TEST_F(Rotation, PassesOverASetWithoutRecords) {
    ManagedLogFile::TryArchiveOnPlay();
    EXPECT_THAT(Folders(), testing::IsEmpty());
    ManagedLogFile::Current();
    ManagedLogFile::TryArchiveOnPlay();
    CDebug::Log("first");
    KeyValueStore::SetInt("CDebugConfig.ArchiveOnPlay", 2);
    ManagedLogFile::TryArchiveOnPlay();

    EXPECT_TRUE(engine::IsFile(engine::System::PersistentFolder() / "Tessavane/0.1.5/0/Not_Classified"));
    EXPECT_FALSE(KeyValueStore::Has("LogFileId"));
    EXPECT_EQ(changes, 0);
}

TEST_F(Rotation, AtStartUpKeepsOnlyTheWindow) {
    KeyValueStore::SetInt("LogFileId", 7);
    for (const char* name : {"-1", "5", "7", "9", "old"}) {
        engine::ReplaceFile(LogFilePathConfig::versionRoot() / name / "Town", "text");
    }
    EXPECT_THAT(ManagedLogFile::GetAvaliableArchivedLogFile(), ElementsAre(7));
    const auto doomed = ManagedLogFile::GetLogFile(5);
    ManagedLogFile::GetLogFile(6);
    EXPECT_THAT(ManagedLogFile::GetAvaliableArchivedLogFile(), ElementsAre(7, 6, 5));

    game.WriteResource("Boot.scene", R"({"nodes": []})");
    game.App().Start();

    EXPECT_EQ(KeyValueStore::GetInt("LogFileId"), 8);
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(Folders(), ElementsAre("6", "7", "old"));
    EXPECT_THROW(doomed->logCount(), NullValueError);
    CDebug::Log("new run");
    EXPECT_THAT(ManagedLogFile::GetAvaliableArchivedLogFile(), ElementsAre(8, 7, 6));
}

TEST_F(Rotation, AFullSetHandsOverWithoutLosingARecord) {
    Settings().SetErrorWriteLine(1);
    ManagedLogFile::OnCurrentLogFileChanged.Connect([] { CDebug::LogError("rotated"); });
    int appended = 0;
    ManagedLogFile::Current()->OnAppendLog.Connect([&] { ++appended; });

    for (int i = 0; i < 100'000; ++i) CDebug::Log("x");
    CDebug::LogError("one too many");

    EXPECT_EQ(appended, 100'000);
    EXPECT_EQ(ManagedLogFile::GetLogFile(0)->logCount(), 100'000);
    EXPECT_THAT(TextsOf(*ManagedLogFile::GetLogFile(1)),
                ElementsAre(testing::StartsWith("rotated\n"), testing::StartsWith("one too many\n")));
}

TEST_F(Rotation, ASetDeletedWhileAnotherWasWrittenIsBegunAnewWhenItComesRoundAgain) {
    CDebug::Log("first");
    const int first = ManagedLogFile::currentFileId();
    const Path folder = LogFilePathConfig::versionRoot() / std::to_string(first);
    // Another process moves the shared number on, and this one follows it; the set that it left is then
    // deleted by a rotation, and the number comes round to it again.
    SharedLogSetId shared(LogFilePathConfig::versionRoot() / "_Current_", first);
    ASSERT_EQ(shared.MoveOn(first, first + 1), first + 1);
    CDebug::Log("second");
    ASSERT_TRUE(LogSetLock::RemoveUnlessWritten(folder));
    ASSERT_EQ(shared.MoveOn(first + 1, first), first);
    CDebug::Log("third");

    EXPECT_THAT(TextsOf(*ManagedLogFile::GetLogFile(first)), ElementsAre("third"));
    EXPECT_TRUE(engine::IsFile(folder / "Not_Classified"));
}

struct LimitCase {
    int inAsset;
    int limit;
};

class RecordLimit : public Rotation, public testing::WithParamInterface<LimitCase> {};

TEST_P(RecordLimit, ComesFromTheAssetWithinItsBounds) {
    game.WriteResource(
        "CDebugSettings.settings",
        fmt::format(R"({{"_limitLogCount": {}, "_LogWriteLine": 0, "_port": 7}})", GetParam().inAsset));
    EXPECT_EQ(Settings().limitLogCount(), GetParam().limit);
    EXPECT_EQ(Settings().port(), 7) << "the whole asset is read";

    // One more than a set takes, or than the default limit where a set takes more than that.
    const int records = std::min(GetParam().limit, 100'000) + 1;
    for (int i = 0; i < records; ++i) CDebug::Log("x");

    const int first = ManagedLogFile::GetLogFile(0)->logCount();
    EXPECT_EQ(first, std::min(records, GetParam().limit));
    EXPECT_EQ(ManagedLogFile::currentFileId(), first == records ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(, RecordLimit,
                         testing::Values(LimitCase{20'000, 20'000}, LimitCase{5, 10'000},
                                         LimitCase{5'000'000, 1'000'000}));

TEST_F(Rotation, ACleanUpRemovesEveryVersionEvenFromAHandler) {
    engine::CreateFolder(LogFilePathConfig::root() / "0.0.1");
    ManagedLogFile::Current()->OnAppendLog.Connect(ManagedLogFile::CleanUpManagedLogFile);
    CDebug::Log("before");
    EXPECT_FALSE(engine::IsFolder(LogFilePathConfig::root()));

    CDebug::Log("after");
    EXPECT_THAT(Folders(), ElementsAre("1"));
    EXPECT_EQ(KeyValueStore::GetInt("LogFileId"), 1);
    EXPECT_EQ(changes, 1);
}

TEST(LogRoot, LiesBesideTheGameFolderInTheEditor) {
    const TestGame game({.system = {.platform = engine::Platform::Editor}});
    EXPECT_EQ(LogFilePathConfig::root(), engine::System::GameFolder().parent_path() / "Tessavane");
}

struct DamageCase {
    const char* name;
    Path at;  // Below the persistent folder.
    bool isLink;
};

class DamagedLogFolder : public ConsoleGame, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedLogFolder, IsSetAsideAndTheRecordIsWritten) {
    const Path damage = engine::System::PersistentFolder() / GetParam().at;
    if (GetParam().isLink) {
        engine::CreateFolder(damage.parent_path());
        std::filesystem::create_symlink("nowhere", damage);
    } else {
        engine::ReplaceFile(damage, "not a folder");
    }

    const test::LogCapture log;
    CDebug::Log("first");
    CDebug::Log("second");
    EXPECT_THAT(TextsOf(*ManagedLogFile::Current()), ElementsAre("first", "second"));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
    EXPECT_EQ(log.Count(fmt::format("{} is set aside as {}.damaged, since a folder belongs there",
                                    damage.native(), damage.filename().native())),
              1);
    const Path aside = damage.native() + ".damaged";
    if (GetParam().isLink) {
        EXPECT_EQ(std::filesystem::read_symlink(aside), "nowhere");
    } else {
        EXPECT_EQ(engine::ReadTextFile(aside), "not a folder");
    }
}

INSTANTIATE_TEST_SUITE_P(, DamagedLogFolder,
                         testing::Values(DamageCase{"AFileAsTheRoot", "Tessavane", false},
                                         DamageCase{"AFileAsTheVersionFolder", "Tessavane/0.1.5", false},
                                         DamageCase{"AFileAsTheSet", "Tessavane/0.1.5/0", false},
                                         DamageCase{"ALinkToNothingAsTheSet", "Tessavane/0.1.5/0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Of many lengths, so that writes cross page boundaries, where a kill can tear them.
std::string NumberedText(int run, int number) {
    return fmt::format("{}.{} 😀{}", run, number, std::string(number * 997 % 9000, 'x'));
}

[[noreturn]] void LogUntilKilled(int run, std::atomic<int>& returned) noexcept {
    for (; returned < 1000; ++returned) CDebug::Log(NumberedText(run, returned), returned % 3);
    while (true) pause();
}

using KilledWriter = ConsoleGame;

TEST_F(KilledWriter, LosesNoRecordWhoseCallHasReturned) {
    void* shared =
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::atomic<int>& returned = *new (shared) std::atomic<int>;
    Settings();

    // Each run appends to what the runs before it have left.
    int checked = 0;
    for (int run = 0; run < 100; ++run) {
        returned = 0;
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) LogUntilKilled(run, returned);
        while (returned < run % 10) ASSERT_EQ(waitpid(writer, nullptr, WNOHANG), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(run * 3));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        LogFile set(SetFolder(0), 0);
        const int written = set.logCount() - checked;
        ASSERT_THAT(written, testing::AnyOf(returned.load(), returned + 1)) << run;
        for (int i = 0; i < written; ++i) {
            const LogReader entry = set[checked++];
            if (i < returned || !entry.IsBrokenReader) ASSERT_EQ(entry.msg(), NumberedText(run, i));
        }
    }
}

using SharedSet = ConsoleGame;

TEST_F(SharedSet, EveryIndexLineFindsItsOwnRecordWhileTwoProcessesWrite) {
    constexpr int kWriters = 2, kRecords = 3000;
    void* shared =
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::atomic<int>& ready = *new (shared) std::atomic<int>;
    Settings();

    // Each opens the set for itself, as two players on one persistent folder do.
    std::vector<pid_t> writers;
    for (int run = 0; run < kWriters; ++run) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ++ready;
            while (ready < kWriters) std::this_thread::yield();
            for (int i = 0; i < kRecords; ++i) CDebug::Log(NumberedText(run, i), i % 3);
            _exit(0);
        }
        writers.push_back(writer);
    }
    for (const pid_t writer : writers) {
        int status = -1;
        waitpid(writer, &status, 0);
        ASSERT_EQ(status, 0);
    }

    LogFile set(SetFolder(0), 0);
    ASSERT_EQ(set.logCount(), kWriters * kRecords);
    std::vector<int> next(kWriters, 0);
    for (int i = 0; i < set.logCount(); ++i) {
        const std::string text = set[i].msg();
        const int run = text.empty() ? -1 : text.front() - '0';
        ASSERT_TRUE(run >= 0 && run < kWriters) << i << ": " << text.substr(0, 20);
        ASSERT_TRUE(text == NumberedText(run, next[run]++)) << i << ": " << text.substr(0, 20);
    }
}

/// One turn of a run of writers: one of them writes so many records, or dies.
struct Turn {
    static constexpr int kDies = -1;

    int writer;
    int records;
};

struct SharedRotationCase {
    const char* name;
    std::vector<Turn> turns;
    std::vector<std::string> folders;  // What is left.
    std::array<int, 2> lost;           // So many first records of each writer are rightly gone.
};

class SharedRotation : public Rotation, public testing::WithParamInterface<SharedRotationCase> {
protected:
    struct Progress {
        std::atomic<int> turn;
        std::array<std::atomic<int>, 2> returned;
    };

    static std::string Text(int writer, int number) { return fmt::format("{}.{}", writer, number); }

    /// Returns whether the turn came within a minute.
    static bool WaitFor(const Progress& progress, std::size_t turn) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (progress.turn < static_cast<int>(turn)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return true;
    }

    /// Writes in its turns, and lives until the last one is over.
    [[noreturn]] static void TakeTurns(int writer, const std::vector<Turn>& turns, Progress& progress) {
        for (std::size_t turn = 0; turn < turns.size(); ++turn) {
            if (turns[turn].writer != writer) continue;
            if (!WaitFor(progress, turn)) _exit(1);
            if (turns[turn].records == Turn::kDies) raise(SIGKILL);
            for (int i = 0; i < turns[turn].records; ++i) {
                CDebug::Log(Text(writer, progress.returned[writer]));
                ++progress.returned[writer];
            }
            ++progress.turn;
        }
        WaitFor(progress, turns.size());
        _exit(0);
    }
};

TEST_P(SharedRotation, LosesNoRecordOfALiveWriter) {
    game.WriteResource("CDebugSettings.settings", R"({"_LogWriteLine": 0, "_limitLogCount": 10000})");
    Settings();
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Progress& progress = *new (shared) Progress{};

    // Each opens the sets for itself, as two players on one persistent folder do.
    std::array<pid_t, 2> writers{};
    for (int writer = 0; writer < 2; ++writer) {
        writers[writer] = fork();
        ASSERT_GE(writers[writer], 0);
        if (writers[writer] == 0) TakeTurns(writer, GetParam().turns, progress);
    }
    // A writer's death ends its turn once the kernel has seen it.
    for (std::size_t turn = 0; turn < GetParam().turns.size(); ++turn) {
        const Turn& step = GetParam().turns[turn];
        if (step.records != Turn::kDies) continue;
        ASSERT_TRUE(WaitFor(progress, turn)) << "turn " << turn;
        waitpid(std::exchange(writers[step.writer], 0), nullptr, 0);
        ++progress.turn;
    }
    for (const pid_t writer : writers) {
        int status = -1;
        if (writer != 0) waitpid(writer, &status, 0);
        ASSERT_TRUE(writer == 0 || status == 0);
    }

    std::array<std::vector<int>, 2> found;
    for (int writer = 0; writer < 2; ++writer) found[writer].resize(progress.returned[writer]);
    for (const std::string& name : Folders()) {
        LogFile set(SetFolder(std::stoi(name)), std::stoi(name));
        for (int i = 0; i < set.logCount(); ++i) {
            const std::string text = set[i].msg();
            const std::size_t dot = text.find('.');
            ASSERT_NE(dot, std::string::npos) << name << ":" << i << " " << text;
            ++found.at(std::stoi(text.substr(0, dot))).at(std::stoi(text.substr(dot + 1)));
        }
    }
    EXPECT_THAT(Folders(), testing::ElementsAreArray(GetParam().folders));
    for (int writer = 0; writer < 2; ++writer) {
        const auto lost = std::ranges::count(found[writer], 0);
        EXPECT_EQ(lost, GetParam().lost[writer]) << "of writer " << writer;
        EXPECT_EQ(std::ranges::count_if(found[writer], [](int times) { return times > 1; }), 0);
        EXPECT_EQ(std::ranges::count(found[writer] | std::views::take(GetParam().lost[writer]), 0),
                  GetParam().lost[writer]);
    }
}

// Writer 0 is the faster, which fills a set first.
INSTANTIATE_TEST_SUITE_P(
    , SharedRotation,
    testing::Values(
        SharedRotationCase{
            "FasterRotatesFirst", {{1, 1}, {0, 30'001}, {1, 5'000}}, {"0", "1", "2", "3"}, {0, 0}},
        SharedRotationCase{
            "SlowerRotatesLater", {{1, 1}, {0, 20'001}, {1, 10'000}, {0, 5'000}}, {"0", "1", "2"}, {0, 0}},
        SharedRotationCase{
            "ADeadWriterHoldsNoSet", {{1, 1}, {1, Turn::kDies}, {0, 30'001}}, {"1", "2", "3"}, {10'000, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace overture::test
