#include "engine/base/Log.h"

#include <cstdio>
#include <deque>

#include "engine/base/Error.h"
#include "engine/base/MainThread.h"

namespace overture::engine {
namespace {

void Print(LogKind kind, std::string_view text) {
    constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: ", "exception: "};
    const std::string line =
        fmt::format("{}{}{}", kPrefixes[static_cast<int>(kind)], text, text.ends_with('\n') ? "" : "\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Publish(LogKind kind, std::string text, const CallStack& stack) {
    struct Pending {
        LogKind kind;
        std::string text;
        CallStack stack;
    };
    static auto& pending = *new std::deque<Pending>;

    pending.push_back({kind, std::move(text), stack});
    if (pending.size() > 1) return;  // A handler is logging; the loop below it will get to this.

    for (; !pending.empty(); pending.pop_front()) {
        try {
            Log::Feed().Emit({pending.front().kind, pending.front().text, pending.front().stack});
        } catch (...) {
            // Printed only: fed back, a handler that always fails would never let the log go.
            Print(LogKind::Exception, FailureReport::Of(std::current_exception()).Headline());
        }
    }
}

bool IsLoggingCall(const StackFrame& frame) {
    return frame.function.starts_with("Log.");
}

bool IsHeard() {
    return IsMainThread() && !Log::Feed().IsEmpty();
}

}  // namespace

void Log::Write(LogKind kind, std::string_view text) {
    Print(kind, text);
    if (IsHeard()) Publish(kind, std::string(text), CallStack::Capture(IsLoggingCall));
}

void Log::Exception(const std::exception_ptr& failure) {
    const FailureReport report = FailureReport::Of(failure);
    Print(LogKind::Exception, report.FullText());
    if (IsHeard()) Publish(LogKind::Exception, report.Headline(), report.stack);
}

Signal<const LogMessage&>& Log::Feed() {
    // Never destroyed, since the destructors of other statics may log.
    static auto& feed = *new Signal<const LogMessage&>;
    return feed;
}

}  // namespace overture::engine
