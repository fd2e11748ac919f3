
#include <fcntl.h>

#include "ConsoleGame.h"
#include "console/NumberString.h"
#include "support/FullDisk.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using testing::ElementsAre;

const std::string kMark = "\xEF\xBB\xBF";

class LogFiles : public ConsoleGame {
protected:
    static LogWriter Record(std::string text) {
        return {-7, INT32_MIN, LogLevel::Error, 5'000'000'000, std::move(text), nullptr, 2, "A_b"};
    }
    std::string Content(const char* name) {
        return std::string(engine::AsText(engine::ReadFile(folder / name)));
    }

    const Path folder = SetFolder(9);
};

TEST_F(LogFiles, AreExactToTheByteAcrossRuns) {
    LogFile(folder, 9).AppendLog(Record("😀中\n#End\nx"));
    LogFile set(folder, 9);
    set.AppendLog(Record("a\xFF\xE4\xB8"));
    set.AppendLog(Record(kMark));

    EXPECT_EQ(Content("A_b"),
              kMark + "😀中\n#End\nx\n#End\na\uFFFD\uFFFD\uFFFD\n#End\n" + kMark + "\n#End\n");
    EXPECT_EQ(Content("_Indexer_"), kMark +
                                        "-7_-2147483648_3_5000000000_0_2_10_A_b\n"
                                        "-7_-2147483648_3_5000000000_23_2_4_A_b\n"
                                        "-7_-2147483648_3_5000000000_39_2_1_A_b\n");
    EXPECT_EQ(set.TempLogCount(), 2);
    EXPECT_THAT(TextsOf(set), ElementsAre("😀中\n#End\nx", "a\uFFFD\uFFFD\uFFFD", kMark));
    EXPECT_EQ(set.TempLogCount(), 3);
    EXPECT_THROW(set[3], OutOfRangeError);
    EXPECT_THROW(set[-1], OutOfRangeError);
}

TEST_F(LogFiles, IndexLinesFollowEachFieldFromOneRecordToTheNext) {
    const std::string longName(200, 'n');
    const std::vector<LogWriter> records{
        {1, 2, LogLevel::Log, 3, "ab", nullptr, 4, "A_b"},
        {1, 2, LogLevel::Log, 3, "ab", nullptr, 4, "A_b"},
        {9, 2, LogLevel::Log, 3, "ab", nullptr, 4, "A_b"},
        {9, 8, LogLevel::Log, 3, "ab", nullptr, 4, "A_b"},
        {9, 8, LogLevel::Warning, 3, "ab", nullptr, 4, "A_b"},
        {9, 8, LogLevel::Warning, INT64_MIN, "ab", nullptr, 4, "A_b"},
        {9, 8, LogLevel::Warning, INT64_MIN, "ab", nullptr, INT32_MIN, "A_b"},
        {9, 8, LogLevel::Warning, INT64_MIN, "abc", nullptr, INT32_MIN, "A_b"},
        {1, 2, LogLevel::Log, 3, "ab", nullptr, 4, longName},
        {1, 2, LogLevel::Log, 3, "ab", nullptr, 4, "A_b"},
    };
    LogFile set(folder, 9);
    for (const LogWriter& record : records) set.AppendLog(record);

    EXPECT_EQ(Content("_Indexer_"), kMark +
                                        "1_2_1_3_0_4_2_A_b\n"
                                        "1_2_1_3_11_4_2_A_b\n"
                                        "9_2_1_3_19_4_2_A_b\n"
                                        "9_8_1_3_27_4_2_A_b\n"
                                        "9_8_2_3_35_4_2_A_b\n"
                                        "9_8_2_-9223372036854775808_43_4_2_A_b\n"
                                        "9_8_2_-9223372036854775808_51_-2147483648_2_A_b\n"
                                        "9_8_2_-9223372036854775808_59_-2147483648_3_A_b\n"
                                        "1_2_1_3_0_4_2_" +
                                        longName +
                                        "\n"
                                        "1_2_1_3_68_4_2_A_b\n");
}

TEST_F(LogFiles, ALineThatIsNoEntryParsesAsBroken) {
    for (const char* line :
         {"", "1_2_3_4_5_6_7", "1_2_x_4_5_6_7_n", "2147483648_2_3_4_5_6_7_n", "1__3_4_5_6_7_n"}) {
        const LogReader entry = LogReader::Parse(line);
        EXPECT_TRUE(entry.IsBrokenReader) << line;
        EXPECT_THAT(entry.ToRemoteLog(), testing::FieldsAre(0, INT32_MIN, LogLevel{}, 0, "Broken", nullptr, 0,
                                                            "Not_Classified", false));
    }
    EXPECT_FALSE(LogReader::Parse("1_2_3_4_5_6_7_").IsBrokenReader);
}

TEST_F(LogFiles, AnIndexTornAtAnyByteLosesOnlyThatLine) {
    LogFile(folder, 9).AppendLog(Record("first"));
    const std::string whole = Content("_Indexer_");

    for (std::size_t size = 0; size < whole.size() - 1; ++size) {
        for (const bool isLoadedFirst : {false, true}) {
            engine::RemoveFile(folder / "_Indexer_");
            engine::FileDescriptor(folder / "_Indexer_", O_WRONLY | O_CREAT)
                .Write(engine::AsBytes(whole.substr(0, size)));
            LogFile set(folder, 9);
            if (isLoadedFirst) set.logCount();
            set.AppendLog(Record("next"));

            std::vector<std::string> expected{"next"};
            if (size != 0 && size != kMark.size()) expected.insert(expected.begin(), "Broken");
            EXPECT_EQ(TextsOf(set), expected) << size;
        }
    }
}

TEST_F(LogFiles, ADiskThatFillsUpAtAnyByteLosesOnlyThatRecord) {
    bool hasFailed = true;
    for (rlim_t room = 0; hasFailed; ++room) {
        engine::RemoveFolder(folder);
        LogFile set(folder, 9);
        try {
            const FullDisk disk(room);
            set.AppendLog(Record("first"));
            set.AppendLog(Record(std::string(60, 'x')));
            hasFailed = false;
        } catch (const IoError&) {
        }
        set.AppendLog(Record("next"));
        EXPECT_EQ(TextsOf(set).back(), "next") << room;
    }
}

TEST_F(LogFiles, DamageHidesNothingThatFollowsAndLeadsNowhereElse) {
    engine::ReplaceFile(folder / "A", kMark + "whole, cu");
    engine::ReplaceFile(folder / "../secret", "secret");
    engine::ReplaceFile(folder / "_Indexer_", kMark +
                                                  "\n0_0_1_0_0_0_5_A\n\n\n0_0_1_0_0_0_6_../secret\n"
                                                  "0_0_1_0_-1_0_6_A\n0_0_1_0_10_0_2000000000_A\n");
    LogFile set(folder, 9);
    EXPECT_THAT(TextsOf(set), ElementsAre("whole", "Broken", "Broken", "cu"));
    EXPECT_THROW(set.GetLogIo("../secret"), ArgumentError);
    EXPECT_THROW(set.GetLogIo("_Indexer_"), ArgumentError);
}

TEST_F(LogFiles, AreReadByLinesToo) {
    LogIO io(folder / "Lines");
    const std::string longLine(3000, 'x');
    io.WriteLog(Record("a\n\n" + longLine));
    const std::int64_t second = io.WriteLog(Record(std::string(1500, '\n')))->msgIndex;
    const std::int64_t last = io.WriteLog(Record("z"))->msgIndex;

    EXPECT_EQ(io.ReadLog(0), "a\n\n" + longLine);
    EXPECT_EQ(io.ReadLog(second), std::string(1002, '\n'));
    EXPECT_EQ(io.ReadLog(last, "#Never"), "z\n#End");
    EXPECT_EQ(io.ReadLines(0, 2), "a\n");
    EXPECT_EQ(io.ReadLines(last, 3), "z\n#End\n");

    io.ReleaseIO();
    EXPECT_FALSE(io.WriteLog(Record("late")));
    EXPECT_THROW(io.ReadLog(0, 1), IoError);
}

TEST(NumberString, CountsItsCharactersFromTheRight) {
    const NumberString lowest(INT64_MIN);
    EXPECT_EQ(lowest.Text(), "-9223372036854775808");
    EXPECT_EQ(lowest[0], '8');
    EXPECT_EQ(lowest[19], '-');
    EXPECT_THAT([] { NumberString(0)[1]; }, Fails<OutOfRangeError>("[NumberString] 1 => 1"));
}

}  // namespace
}  // namespace overture::test
