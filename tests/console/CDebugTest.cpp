#include <ctime>
#include <future>

#include "ConsoleGame.h"
#include "console/CDebugBosster.h"
#include "console/LogWriterFactory.h"
#include "engine/base/Strings.h"
#include "engine/scene/Node.h"
#include "support/Allocations.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using testing::AllOf, testing::ElementsAre, testing::EndsWith, testing::FieldsAre, testing::StartsWith;

class Logging : public ConsoleGame {
protected:
    /// The lines of the record that a method of the game writes.
    std::vector<std::string> LinesLoggedBy(std::string_view method, auto argument) {
        const Value boxed = Value::Of(argument);
        scripts.FindType("game.Cheats")->FindMethod(method)->Invoke({}, {&boxed, 1});
        return engine::Split(LastRecord().msg, "\n");
    }
};

/// Matches the frame line of a function at the one line of the game's source that holds `code`.
auto IsFrame(const std::string& function, std::string_view code) {
    const std::string source = engine::ReadTextFile(SourceFolder() / "tests/console/GameScripts.cpp");
    const auto line = 1 + std::count(source.begin(), source.begin() + source.find(code), '\n');
    return AllOf(StartsWith(function + " (at "), EndsWith(fmt::format("console/GameScripts.cpp:{})", line)));
}

TEST_F(Logging, ARecordCarriesItsLevelSubSystemContextAndLocalTime) {
    setenv("TZ", "XXX-8", 1);
    tzset();
    const Ref<Node> node = Node::Create("Hero");
    const std::int32_t id = node->InstanceId();
    const std::int64_t before = std::time(nullptr) + 8 * 3600;

    CDebug::Log("hello");
    CDebug::LogWarning("😀中", node, 2);
    CDebug::LogError(1, "", node, 42);
    node->DestroyNow();
    Settings().SplitLogFile = false;
    CDebug::LogError("gone", node, 2);

    const auto now = AllOf(testing::Ge(before), testing::Le(std::time(nullptr) + 8 * 3600));
    EXPECT_THAT(
        RecordsOf(*ManagedLogFile::Current()),
        ElementsAre(FieldsAre(0, INT32_MIN, LogLevel::Log, now, "hello", nullptr, 5, "Not_Classified", false),
                    FieldsAre(id, 2, LogLevel::Warning, now, "😀中", nullptr, 3, "Shop", false),
                    FieldsAre(id, 42, LogLevel::Error, now, "", nullptr, 0, "42", false),
                    FieldsAre(0, 2, LogLevel::Error, now, "gone", nullptr, 4, "Not_Classified", false)));
    EXPECT_THAT(game.Logged().All(), testing::IsEmpty());
}

TEST_F(Logging, EveryOverloadPassesOnWhatItWasGiven) {
    const Ref<Node> node = Node::Create("Hero");
    const auto expect = [&](LogLevel level, auto log) {
        const auto last = [] {
            const auto record = LastRecord();
            return std::tuple(record.level, record.instanceId, record.logSubSystem);
        };
        log("text", 1);
        EXPECT_EQ(last(), std::tuple(level, 0, 1));
        log("text", node, 2);
        EXPECT_EQ(last(), std::tuple(level, node->InstanceId(), 2));
        log(1, "text", 3);
        EXPECT_EQ(last(), std::tuple(level, 0, 3));
        log(1, "text", node, 4);
        EXPECT_EQ(last(), std::tuple(level, node->InstanceId(), 4));
    };
    expect(LogLevel::Log, [](auto... arguments) { CDebug::Log(arguments...); });
    expect(LogLevel::Warning, [](auto... arguments) { CDebug::LogWarning(arguments...); });
    expect(LogLevel::Error, [](auto... arguments) { CDebug::LogError(arguments...); });
}

TEST_F(Logging, TheFirstFrameIsTheCallersInOptimisedHotCode) {
    Settings().SetLogWriteLine(1);
    EXPECT_THAT(LinesLoggedBy("Choose", true),
                ElementsAre("left", IsFrame("game.Cheats.Choose(bool)", "\"left")));
    EXPECT_THAT(LinesLoggedBy("Choose", false),
                ElementsAre("right", IsFrame("game.Cheats.Choose(bool)", "\"right")));

    Settings().SetWarningWriteLine(2);
    const auto outer = IsFrame("game.Cheats.Help(int)", "Helper(skipLine)");
    EXPECT_THAT(LinesLoggedBy("Help", 0),
                ElementsAre("helped", IsFrame("game.Cheats.Helper(int)", "\"helped"), outer));
    EXPECT_THAT(LinesLoggedBy("Help", 1), ElementsAre("helped", outer, testing::_));
    EXPECT_THAT(LinesLoggedBy("Help", INT32_MAX), ElementsAre("helped", ""));
    EXPECT_EQ(LastRecord().stackTrackStartIndex, 6);
    EXPECT_THROW(LinesLoggedBy("Help", -4), OutOfRangeError);
}

TEST_F(Logging, SettingsShapeTheStackLines) {
    Settings().SetWarningWriteLine(-7);
    EXPECT_THAT(LinesLoggedBy("Help", 0), testing::Contains(testing::HasSubstr("TestBody()")));

    Settings().SetWarningWriteLine(4);
    Settings().SetIgnoreSkip(true);
    Settings().msgWithFileInfo = false;
    EXPECT_THAT(
        LinesLoggedBy("Help", 5),
        ElementsAre("helped", "LogWriterFactory.BuildLogMsg(std.string_view,int,int,int&) ",
                    StartsWith("CDebug.LogInternal("), StartsWith("CDebug.LogWarning(int,std.string_view,"),
                    "game.Cheats.Helper(int) "));
}

TEST_F(Logging, ATextBuiltForAnotherCallerBeginsWithTheBuilder) {
    Settings().msgWithFileInfo = false;
    int start = 0;
    EXPECT_THAT(engine::Split(LogWriterFactory::BuildLogMsg("m", 2, 0, start), "\n"),
                ElementsAre("m", "LogWriterFactory.BuildLogMsg(std.string_view,int,int,int&) ",
                            testing::HasSubstr("TestBody()")));
    EXPECT_THAT(engine::Split(LogWriterFactory::BuildLogMsg("m", 1, 1, start), "\n"),
                ElementsAre("m", testing::HasSubstr("TestBody()")));
    EXPECT_EQ(start, 2);
}

TEST_F(Logging, AGivenStackIsCutToTheLineCount) {
    const std::pair<int, std::string> cases[] = {
        {0, ""}, {1, "a"}, {2, "a\nb"}, {3, "a\nb\n"}, {9, "a\nb\n"}, {-1, "a\nb\n"}, {-2, "a\nb\n"},
    };
    for (const auto& [count, lines] : cases) {
        int start = 0;
        EXPECT_EQ(LogWriterFactory::BuildLogMsgWithIn("😀", "a\nb\n", count, start), "😀\n" + lines) << count;
        EXPECT_EQ(start, 3);
    }
}

TEST_F(Logging, EachTextIsWrittenForWhatItIsWhateverCameBefore) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"}, {"a\xFF", "a\uFFFD"},         {"b", "b"}, {"😀", "😀"},
        {"", ""},           {"\xE4\xB8", "\uFFFD\uFFFD"},
    };
    for (const auto& [message, written] : cases) CDebug::Log(message);
    const std::vector<LogWriter> records = RecordsOf(*ManagedLogFile::Current());
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].msg, cases[i].second) << i;
        EXPECT_EQ(records[i].stackTrackStartIndex, engine::Utf16Length(cases[i].second)) << i;
    }
}

TEST_F(Logging, AllocatesNothingOnceWarm) {
    Settings().SetErrorWriteLine(-1);
    const std::string message = std::string(100, 'x') + "😀\xFF";
    const Ref<Node> node = Node::Create("Hero");
    std::vector<std::size_t> allocations;
    for (int round = 0; round < 3; ++round) {
        allocations.push_back(CountAllocations([&] {
            for (int i = 0; i < 200; ++i) {
                CDebug::Log(message, node, kEngineNativeLog);
                CDebug::LogError(message, i % 3);
            }
        }));
        // A viewer has the index loaded.
        EXPECT_EQ(ManagedLogFile::Current()->logCount(), 400 * (round + 1));
    }
    EXPECT_THAT(allocations, ElementsAre(testing::Gt(0u), 0u, 0u));
}

TEST_F(Logging, FailuresReachTheCallerAndLoggingGoesOn) {
    engine::CreateFolder(SetFolder(0) / "Town");
    EXPECT_THAT([] { CDebug::Log("blocked", 1); }, Fails<IoError>("Town"));
    EXPECT_THROW(std::async(std::launch::async, [] { CDebug::Log("astray"); }).get(), InvalidOperationError);
    CDebug::Log("fine");
    EXPECT_THAT(TextsOf(*ManagedLogFile::Current()), ElementsAre("fine"));
}

TEST_F(Logging, StillWorksWhileTheProcessEnds) {
    const auto logAndExit = [] {
        std::atexit([] { CDebug::Log("the last words of this run", 1); });
        CDebug::Log("the first words of this run", 1);
        std::exit(0);
    };
    EXPECT_EXIT(logAndExit(), testing::ExitedWithCode(0), "");
    EXPECT_THAT(LastRecord(), testing::AllOf(testing::Field(&LogWriter::msg, "the last words of this run"),
                                             testing::Field(&LogWriter::logFileName, "Town")));
}

TEST_F(Logging, PathsInTheProjectLoseItsFolder) {
    const Path inside = engine::System::GameFolder() / "a.cpp";
    EXPECT_EQ(LogWriterFactory::TryRootToDataPath(inside.native()), "game/a.cpp");
    EXPECT_EQ(LogWriterFactory::TryRootToDataPath("x" + inside.native()), "x" + inside.native());
}

using Capture = ConsoleGame;

TEST_F(Capture, FollowsTheSwitchesFromTheStartOn) {
    game.WriteResource("Boot.scene", R"({"nodes": []})");
    game.App().Start();
    CDebugBosster::RuntimeOnLoad();
    const auto logEveryKind = [] {
        Log::Info("plain");
        Log::Warning("careful");
        Log::Error("wrong");
        Log::Guard([] { throw FormatError("thrown"); });
    };

    logEveryKind();
    Settings().catchNativeLog = Settings().catchNativeWarning = Settings().catchNativeError = true;
    Settings().catchNativeException = false;
    Settings().SetErrorWriteLine(1);
    logEveryKind();

    const auto isRecord = [](LogLevel level, auto text, int stackStart) {
        return FieldsAre(0, INT32_MAX, level, testing::_, text, nullptr, stackStart, "Engine_Native_Log",
                         false);
    };
    EXPECT_THAT(
        RecordsOf(*ManagedLogFile::Current()),
        ElementsAre(
            isRecord(LogLevel::Exception,
                     testing::ContainsRegex("^FormatError: thrown\n[^\n]*lambda.*\n.*TestBody\\(\\)"), 19),
            isRecord(LogLevel::Log, "plain\n", 5), isRecord(LogLevel::Warning, "careful\n", 7),
            isRecord(LogLevel::Error, testing::MatchesRegex("wrong\n[^\n]*CDebugTest.cpp:[0-9]+\\)"), 5)));
}

TEST_F(Capture, AMessageDuringARecordBecomesARecordOfItsOwn) {
    CDebugBosster::RuntimeOnLoad();
    Settings().SubSystemDefinedAssembly() = {"Nowhere"};
    Settings().catchNativeError = true;
    Settings().SetLogWriteLine(1);

    CDebug::Log("outer", 7);

    LogFile& set = *ManagedLogFile::Current();
    EXPECT_THAT(TextsOf(set),
                ElementsAre("未找到Assembly Nowhere \n", testing::MatchesRegex("outer\n.*TestBody.*")));
    EXPECT_EQ(set[0].logFileName, "Engine_Native_Log");
    EXPECT_EQ(set[1].logFileName, "7");
}

TEST(CDebugSettings, WithoutTheAssetTheDefaultsHoldAndThatIsSaidOnce) {
    TestGame game;
    CDebug::Log("one");
    CDebug::Log("two");
    EXPECT_THAT(TextsOf(*ManagedLogFile::Current()), ElementsAre(StartsWith("one\n"), StartsWith("two\n")));
    EXPECT_EQ(game.Logged().Count("[CDebugSettings]"), 1);
}

TEST(CDebugSettings, AFaultyAssetIsReportedInTheLogThatItConfigures) {
    TestGame game;
    game.WriteResource("CDebugSettings.settings", R"({"_port": "high"})");
    CDebugBosster::RuntimeOnLoad();
    CDebug::Log("mine");
    EXPECT_THAT(TextsOf(*ManagedLogFile::Current()),
                ElementsAre(testing::HasSubstr("_port"), StartsWith("mine\n")));
}

}  // namespace
}  // namespace overture::test
