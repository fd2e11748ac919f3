#pragma once

#include <cstdint>
#include <string_view>

#include "console/LogLevel.h"
#include "console/SubSystem.h"
#include "engine/base/Ref.h"

namespace overture {

/// The game's log. Every call appends one record to the current log set, and prints nothing.
///
/// When a call returns, its record survives the process being killed. The stack lines behind the message
/// begin with the caller, or `skipLine` frames further out. `context` is the scene object that the record is
/// about. Throws `IoError` when the record cannot be written, and `InvalidOperationError` off the main
/// thread.
// Each of its calls is one frame of its own: never inlined, nor merged with another call, which would leave
// it no line of its own. So the record's stack can leave out the console's frames by their count.
#pragma clang attribute push(__attribute__((noinline, nomerge)), apply_to = function)
class CDebug {
public:
    using Context = Ref<engine::Object>;

    static void Log(std::string_view msg, std::int32_t subSystem = kNotClassified);
    static void Log(std::string_view msg, const Context& context, std::int32_t subSystem = kNotClassified);
    static void Log(int skipLine, std::string_view msg, std::int32_t subSystem = kNotClassified);
    static void Log(int skipLine, std::string_view msg, const Context& context,
                    std::int32_t subSystem = kNotClassified);

    static void LogWarning(std::string_view msg, std::int32_t subSystem = kNotClassified);
    static void LogWarning(std::string_view msg, const Context& context,
                           std::int32_t subSystem = kNotClassified);
    static void LogWarning(int skipLine, std::string_view msg, std::int32_t subSystem = kNotClassified);
    static void LogWarning(int skipLine, std::string_view msg, const Context& context,
                           std::int32_t subSystem = kNotClassified);

    static void LogError(std::string_view msg, std::int32_t subSystem = kNotClassified);
    static void LogError(std::string_view msg, const Context& context,
                         std::int32_t subSystem = kNotClassified);
    static void LogError(int skipLine, std::string_view msg, std::int32_t subSystem = kNotClassified);
    static void LogError(int skipLine, std::string_view msg, const Context& context,
                         std::int32_t subSystem = kNotClassified);

private:
    friend class CDebugBosster;
    friend class LogWriterFactory;
    class Draft;

    /// Of the console's frames, those that stand above the text builder: `LogInternal` and the public call.
    static constexpr int kOwnCallsAboveBuilder = 2;

    /// `skipLine` counts from the caller of the public call.
    static void LogInternal(int skipLine, std::string_view msg, LogLevel level, const Context& context,
                            std::int32_t subSystem);
    static void LogInternalWithStack(std::string_view msg, std::string_view stack, LogLevel level,
                                     const Context& context, std::int32_t subSystem = kNotClassified);
};
#pragma clang attribute pop

}  // namespace overture
