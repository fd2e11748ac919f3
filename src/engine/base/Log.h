#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

#include "engine/base/CallStack.h"
#include "engine/base/Signal.h"

namespace overture::engine {

enum class LogKind { Info, Warning, Error, Exception };

struct LogMessage {
    LogKind kind;
    std::string_view text;
    /// Of the throw for an exception, else of the logging call.
    const CallStack& stack;
};

/// The engine's log. It goes to standard error, and any thread may write to it.
class Log {
public:
    static void Write(LogKind kind, std::string_view text);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogKind::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogKind::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogKind::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    static void Exception(const std::exception_ptr& failure = std::current_exception());

    /// Calls the function, and logs its failure in place of passing it on.
    template <class Function>
    static void Guard(Function&& function) noexcept {
        try {
            std::forward<Function>(function)();
        } catch (...) {
            Exception();
        }
    }

    /// Carries every message logged on the main thread, inside the logging call. What a handler logs
    /// itself follows when that handler has returned.
    static Signal<const LogMessage&>& Feed();
};

}  // namespace overture::engine

namespace overture {
using engine::Log;
}
