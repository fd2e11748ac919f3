/*
 * Prepares records in two independent parts: the fields that say when, what and into which file,
 * and the text made of message and stack. Both ways of building a text start it with the same
 * helper and share one string, so the second text overwrites the first. The stack is either walked
 * here, or given as text and cut to the wanted number of lines.
 */
#include "console/LogWriterFactory.h"

#include <algorithm>
#include <ctime>
#include <functional>

#include "console/CDebug.h"
#include "console/CDebugSettings.h"
#include "console/CDebugSubSystemEnumConfig.h"
#include "console/NumberString.h"
#include "engine/base/CallStack.h"
#include "engine/base/Strings.h"
#include "engine/system/System.h"

namespace overture {
namespace {

// The time zone is looked up only when the second has changed. With an offset of 7200, the time
// 1000 gives 8200.
std::int64_t LocalSeconds() {
    static std::time_t second = 0;
    static std::tm local{};
    if (const std::time_t now = std::time(nullptr); now != second) {
        second = now;
        localtime_r(&second, &local);
    }
    return second + local.tm_gmtoff;
}

/// Starts a text anew, and returns its length.
int Begin(std::string& text, std::string_view msg) {
    // The line break counts too: "Disk full" gives 10, which is where the first stack line begins.
    return static_cast<int>(engine::Utf16Length(text.assign(msg).append("\n")));
}

// Gives `Load (at a.cpp:12)`, or just the name and a space without file information.
void AppendFrameLine(std::string& text, const engine::StackFrame& frame, bool withFileInfo) {
    text.append(frame.function).push_back(' ');
    if (withFileInfo) {
        text.append("(at ")
            .append(frame.file)
            .append(":")
            .append(NumberString(frame.line).Text())
            .push_back(')');
    }
    text.push_back('\n');
}

}  // namespace

std::string LogWriterFactory::strackBuilder_;
std::string LogWriterFactory::dataFullPath_;

LogWriter LogWriterFactory::CreateLogWriter(LogWriter record, LogLevel level, std::int32_t instanceId,
                                            std::int32_t subSystem) {
    FillLogWriter(record, level, instanceId, subSystem);
    return record;
}

void LogWriterFactory::FillLogWriter(LogWriter& record, LogLevel level, std::int32_t instanceId,
                                     std::int32_t subSystem) {
    record.instanceId = instanceId;
    record.logSubSystem = subSystem;
    record.logFileName = CDebugSubSystemEnumConfig::GetSubSystemName(
        CDebugSettings::Instance().SplitLogFile ? subSystem : CDebugSubSystemEnumConfig::subSystemNullName);
    record.level = level;
    record.time = LocalSeconds();
}

// Not inlined, so that the count of its own frames holds without debug information too.
template <int kConsoleCalls>
[[gnu::noinline]] const std::string& LogWriterFactory::BuildLogMsg(std::string_view msg, int lineCount,
                                                                   int skipLine, int& stackTrackStartIndex) {
    if (skipLine < 0) throw OutOfRangeError("[LogWriterFactory] cannot skip {} frames", skipLine);
    const bool withFileInfo = CDebugSettings::Instance().msgWithFileInfo;
    stackTrackStartIndex = Begin(strackBuilder_, msg);
    if (lineCount == 0) return strackBuilder_;

    // The frames that are left out anyway need no names, which would cost reading the engine's debug
    // information at the first record.
    const int unnamed = std::min(skipLine, 1 + kConsoleCalls);
    int skipped = unnamed;
    int written = 0;
    const auto append = [&](const engine::StackFrame& frame) {
        if (skipped++ < skipLine) return true;
        AppendFrameLine(strackBuilder_, frame, withFileInfo);
        // Returning false ends the walk. A negative `lineCount` is never reached, so the walk goes
        // on to the last frame.
        return ++written != lineCount;
    };
    engine::CallStack::Walk(std::ref(append), unnamed);
    // Takes off the break behind the last frame. Without any frame the break behind the message
    // must stay, since the stack start counts it.
    if (written > 0) strackBuilder_.pop_back();
    return strackBuilder_;
}

// The body is only in this file, so each count of console calls that is used elsewhere needs its
// own instantiation here.
template const std::string& LogWriterFactory::BuildLogMsg(std::string_view, int, int, int&);
template const std::string& LogWriterFactory::BuildLogMsg<CDebug::kOwnCallsAboveBuilder>(std::string_view,
                                                                                         int, int, int&);

const std::string& LogWriterFactory::BuildLogMsgWithIn(std::string_view msg, std::string_view stack,
                                                       int lineCount, int& stackTrackStartIndex) {
    stackTrackStartIndex = Begin(strackBuilder_, msg);
    if (lineCount == 0) return strackBuilder_;

    // `end` is the break behind the last wanted line: of "a\nb\nc" with `lineCount` 2 it moves
    // from 1 to 3, which leaves "a\nb". A stack with fewer lines is taken whole.
    std::size_t end = lineCount < 0 ? std::string_view::npos : stack.find('\n');
    for (int line = 1; line < lineCount && end != std::string_view::npos; ++line)
        end = stack.find('\n', end + 1);
    return strackBuilder_.append(stack.substr(0, end));
}

void LogWriterFactory::InitDataFullPath() {
    // Joining an empty path adds a closing separator, so that `/work/game` does not match
    // `/work/game2/a.cpp`.
    if (dataFullPath_.empty()) dataFullPath_ = engine::System::GameFolder().parent_path() / "";
}

std::string LogWriterFactory::TryRootToDataPath(std::string_view filePath) {
    InitDataFullPath();
    const bool isInside = !dataFullPath_.empty() && filePath.starts_with(dataFullPath_);
    return isInside ? engine::ReplaceAll(filePath, dataFullPath_, "") : std::string(filePath);
}

}  // namespace overture
