// Records of 100 bytes, each with the kernel before its call returns.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <fmt/format.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include "Harness.h"
#include "console/CDebug.h"
#include "console/CDebugSettings.h"
#include "console/ManagedLogFile.h"
#include "support/TestGame.h"

namespace overture::bench {
namespace {

constexpr int kRecords = 2000;
constexpr int kFrames = 10;
const std::string kMessage(100, 'm');

/// Logs from at least so many frames deep.
[[gnu::noinline]] void LogRecords(int depth) {
    // Only the call that has counted down to 1 logs, so the number of records is the same for
    // every depth.
    if (depth > 1) return LogRecords(depth - 1);
    for (int i = 0; i < kRecords; ++i) CDebug::Log(kMessage);
}

// Both variants log from the same depth, so Console(0) and Console(kFrames) differ only in the
// stack lines set in `prepare`.
Contender Console(int stackLines) {
    return {.run = [] { LogRecords(kFrames); },
            .prepare =
                [stackLines] {
                    ManagedLogFile::CleanUpManagedLogFile();
                    CDebugSettings::Instance().SetLogWriteLine(stackLines);
                    // Opening happens here and not in `run`. It also leaves one record in front of
                    // those that `run` writes.
                    CDebug::Log("opens the files");
                }};
}

void RequireRecords(int stackLines) {
    const Contender console = Console(stackLines);
    console.prepare();
    console.run();
    LogFile& set = *ManagedLogFile::Current();
    // The opening record and the 2000 of the run make 2001.
    Require(set.logCount() == kRecords + 1, "every record is in the index");
    // The opening record has index 0, so kRecords is the index of the last one.
    const std::string text = set[kRecords].msg();
    // The message holds no line break itself, so each one found belongs to a stack line.
    Require(text.starts_with(kMessage) && std::ranges::count(text, '\n') == stackLines, "a record is whole");
}

/// The same two files through spdlog, without its locks.
class SpdlogFiles {
public:
    void Open() {
        // spdlog adds its own line end after the pattern, so a text record is 100 + 6 = 106 bytes.
        texts_ = Create("texts", "%v\n#End");
        index_ = Create("index", "%v");
    }

    void LogRecords() {
        // The size of "\n#End\n", which follows each message. With it record 3 starts at 3 * 106 =
        // 318, the position that its index line gives.
        constexpr std::size_t kEndSize = 6;
        for (std::size_t i = 0; i < kRecords; ++i) {
            texts_->info(kMessage);
            index_->info("{}_{}_{}_{}_{}_{}_{}_{}", 0, kNotClassified, 1, std::time(nullptr),
                         i * (kMessage.size() + kEndSize), kMessage.size(), kMessage.size(),
                         "Not_Classified");
        }
    }

private:
    std::unique_ptr<spdlog::logger> Create(const char* name, const char* pattern) const {
        // The sink appends to a file that exists, so the one from the round before has to go
        // first.
        engine::RemoveFile(folder_ / name);
        auto logger = std::make_unique<spdlog::logger>(
            name, std::make_shared<spdlog::sinks::basic_file_sink_st>(folder_ / name));
        logger->set_pattern(pattern);
        // Flushes after every info record; otherwise records would gather in the stdio buffer and
        // reach the kernel in batches.
        logger->flush_on(spdlog::level::info);
        return logger;
    }

    // Declared before the loggers and so destroyed after them, once their files are closed.
    test::TemporaryFolder folder_;
    std::unique_ptr<spdlog::logger> texts_, index_;
};

/// The least that the same records take: their texts made before, only the position put into each index line,
/// and two write(2) calls for each. What the calls returned is checked after the last.
class WriteFloor {
public:
    void Open() {
        texts_ = Create("texts");
        index_ = Create("index");
    }

    void LogRecords() const {
        const std::string text = kMessage + "\n#End\n";
        // The time is taken once for the whole run, so that no clock call is part of the floor.
        const std::string head = fmt::format("0_{}_1_{}_", kNotClassified, std::time(nullptr));
        const std::string tail = fmt::format("_{}_{}_Not_Classified\n", kMessage.size(), kMessage.size());
        std::array<char, 256> line{};
        std::memcpy(line.data(), head.data(), head.size());
        // The head stays in the buffer; each round overwrites from here on.
        char* const position = line.data() + head.size();
        std::size_t written = 0, expected = 0;
        for (std::size_t i = 0; i < kRecords; ++i) {
            char* end = std::to_chars(position, line.data() + line.size(), i * text.size()).ptr;
            // The digits vary in number, from "0" to "106" and on, so the tail is placed anew
            // behind them each time.
            std::memcpy(end, tail.data(), tail.size());
            end += tail.size();
            const auto lineSize = static_cast<std::size_t>(end - line.data());
            // A short write adds too little and a failed one adds -1, so either leaves the sum
            // below `expected`.
            written +=
                write(texts_.Get(), text.data(), text.size()) + write(index_.Get(), line.data(), lineSize);
            expected += text.size() + lineSize;
        }
        Require(written == expected, "every record is written");
    }

private:
    engine::FileDescriptor Create(const char* name) const {
        return {folder_ / name, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND};
    }

    test::TemporaryFolder folder_;
    engine::FileDescriptor texts_, index_;
};

}  // namespace

void Run() {
    const test::TestGame game;
    game.WriteResource("CDebugSettings.settings", R"({"_SubSystemDefinedAssembly": []})");
    // The records are checked, without and with stack lines, before anything is timed. Each
    // contender sets its own number of lines in `prepare`, so the last setting does not carry
    // over.
    RequireRecords(0);
    RequireRecords(kFrames);

    SpdlogFiles reference;
    Compare("log.plain", Console(0), "spdlog",
            {.run = [&] { reference.LogRecords(); }, .prepare = [&] { reference.Open(); }});
    WriteFloor floor;
    Compare("log.floor", Console(0), "lean-floor",
            {.run = [&] { floor.LogRecords(); }, .prepare = [&] { floor.Open(); }});
    Compare("log.stack", Console(kFrames), "log.plain", Console(0));
}

}  // namespace overture::bench
