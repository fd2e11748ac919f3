/*
 * Turns each log call into a record and hands it to `ManagedLogFile`. The public overloads only
 * fill in a level and defaults; `LogInternal` has a stack added where the settings ask for one,
 * and `LogInternalWithStack` uses a stack that the caller brings. Both go through a `Draft`, which
 * manages the shared text builder and the reused records. That state has no lock, so drafts belong
 * to the main thread.
 */
#include "console/CDebug.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "console/CDebugSettings.h"
#include "console/LogWriterFactory.h"
#include "console/ManagedLogFile.h"
#include "engine/base/Error.h"
#include "engine/base/MainThread.h"
#include "engine/base/Strings.h"

namespace overture {
namespace {

// With a setting of 2 and a `skipLine` of 1 the result is 3. Capping `skipLine` before the
// addition keeps a huge value from overflowing, provided that the setting is not negative.
int FramesToSkip(const CDebugSettings& settings, int skipLine) {
    if (settings.IgnoreSkip()) return 0;
    const int own = settings.stackSkipLine();
    return std::min(skipLine, std::numeric_limits<int>::max() - own) + own;
}

}  // namespace

/// A record in the making. It borrows the shared builder, and the memory of the last record made at its
/// depth.
///
/// Making a record can log: the registry reports, a rotation calls handlers. The draft of such a message
/// sets the interrupted text aside and puts it back, so that each becomes a record of its own.
class CDebug::Draft {
public:
    Draft() {
        // Checked before any shared state changes. A constructor that throws gets no destructor
        // call, so `depth_` must not have been raised by then.
        if (!engine::IsMainThread()) throw InvalidOperationError("[CDebug] called off the main thread");
        record_ = &RecordAt(depth_);
        // The outermost draft uses the builder as it finds it. An inner one swaps in its own empty
        // text; the builder itself stays at its address, so a pointer to it remains good.
        if (depth_++ > 0) interruptedText_.swap(LogWriterFactory::strackBuilder_);
    }

    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;

    ~Draft() {
        // Mirrors the constructor: after the decrement, a depth above zero means that an outer
        // draft is waiting for its text.
        if (--depth_ > 0) interruptedText_.swap(LogWriterFactory::strackBuilder_);
    }

    /// Writes `builtText`, or without one the bare message.
    void Write(std::string_view msg, const std::string* builtText, LogLevel level, const Context& context,
               std::int32_t subSystem) {
        // The record is reused, so the last message has to go. With a built text `msg` stays empty
        // and `msgSb` points to the text instead.
        record_->msg.clear();
        if (!builtText) record_->msg.append(msg);
        record_->msgSb = builtText;
        const bool isAscii = engine::IsAscii(msg);
        // Counted in UTF-16 units: "né" has 3 bytes but gives 2. For ASCII the two counts agree,
        // which saves the conversion.
        record_->stackTrackStartIndex =
            static_cast<std::int32_t>(isAscii ? msg.size() : engine::Utf16Length(msg));
        // Only `msg` was examined, so a record with a built text makes no claim to be ASCII.
        record_->isAscii = isAscii && !builtText;
        const std::int32_t instanceId = context ? context->InstanceId() : 0;
        LogWriterFactory::FillLogWriter(*record_, level, instanceId, subSystem);
        ManagedLogFile::WriteLog(*record_);
    }

private:
    static LogWriter& RecordAt(std::size_t depth) {
        // Never destroyed, since the destructors of statics may log; each record stays in place.
        static auto& records = *new std::vector<std::unique_ptr<LogWriter>>;
        // One new record is enough, since depth grows by one at a time and cannot pass the size.
        if (depth == records.size()) records.push_back(std::make_unique<LogWriter>());
        return *records[depth];
    }

    // The number of live drafts, and so the index of the next record.
    static inline std::size_t depth_ = 0;

    LogWriter* record_ = nullptr;
    std::string interruptedText_;
};

// The public overloads call this directly, which keeps the number of calls between the game's code
// and the builder the same for them all. A further layer would shift the frames.
void CDebug::LogInternal(int skipLine, std::string_view msg, LogLevel level, const Context& context,
                         std::int32_t subSystem) {
    // Must come before the text is built, or a nested message would write over the interrupted
    // one.
    Draft draft;
    const CDebugSettings& settings = CDebugSettings::Instance();
    const std::string* text = nullptr;
    if (const int lineCount = settings.GetWriteLine(level); lineCount != 0) {
        int stackStart = 0;
        text = &LogWriterFactory::BuildLogMsg<kOwnCallsAboveBuilder>(
            msg, lineCount, FramesToSkip(settings, skipLine), stackStart);
    }
    draft.Write(msg, text, level, context, subSystem);
}

void CDebug::LogInternalWithStack(std::string_view msg, std::string_view stack, LogLevel level,
                                  const Context& context, std::int32_t subSystem) {
    Draft draft;
    const int lineCount = CDebugSettings::Instance().GetWriteLine(level);
    int stackStart = 0;
    // Built even for a line count of zero, unlike in `LogInternal`. No frames are skipped, as the
    // stack is the caller's own.
    draft.Write(msg, &LogWriterFactory::BuildLogMsgWithIn(msg, stack, lineCount, stackStart), level, context,
                subSystem);
}

void CDebug::Log(std::string_view msg, std::int32_t subSystem) {
    LogInternal(0, msg, LogLevel::Log, {}, subSystem);
}

void CDebug::Log(std::string_view msg, const Context& context, std::int32_t subSystem) {
    LogInternal(0, msg, LogLevel::Log, context, subSystem);
}

// `skipLine` lets a helper leave its own frames out of the stack; it is added to the skip from the
// settings.
void CDebug::Log(int skipLine, std::string_view msg, std::int32_t subSystem) {
    LogInternal(skipLine, msg, LogLevel::Log, {}, subSystem);
}

void CDebug::Log(int skipLine, std::string_view msg, const Context& context, std::int32_t subSystem) {
    LogInternal(skipLine, msg, LogLevel::Log, context, subSystem);
}

// The level also selects how many stack lines the settings grant, so warnings can differ from
// plain messages in this.
void CDebug::LogWarning(std::string_view msg, std::int32_t subSystem) {
    LogInternal(0, msg, LogLevel::Warning, {}, subSystem);
}

void CDebug::LogWarning(std::string_view msg, const Context& context, std::int32_t subSystem) {
    LogInternal(0, msg, LogLevel::Warning, context, subSystem);
}

void CDebug::LogWarning(int skipLine, std::string_view msg, std::int32_t subSystem) {
    LogInternal(skipLine, msg, LogLevel::Warning, {}, subSystem);
}

void CDebug::LogWarning(int skipLine, std::string_view msg, const Context& context, std::int32_t subSystem) {
    LogInternal(skipLine, msg, LogLevel::Warning, context, subSystem);
}

void CDebug::LogError(std::string_view msg, std::int32_t subSystem) {
    LogInternal(0, msg, LogLevel::Error, {}, subSystem);
}

void CDebug::LogError(std::string_view msg, const Context& context, std::int32_t subSystem) {
    LogInternal(0, msg, LogLevel::Error, context, subSystem);
}

void CDebug::LogError(int skipLine, std::string_view msg, std::int32_t subSystem) {
    LogInternal(skipLine, msg, LogLevel::Error, {}, subSystem);
}

// A null context is allowed and is recorded as instance id 0, just as when none is given.
void CDebug::LogError(int skipLine, std::string_view msg, const Context& context, std::int32_t subSystem) {
    LogInternal(skipLine, msg, LogLevel::Error, context, subSystem);
}

}  // namespace overture
