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
class CDebug {
public:
    using Context = Ref<engine::Object>;

    // Two calls that the optimiser merged into one would have no line of their own.
    [[clang::nomerge]] static void Log(std::string_view msg, std::int32_t subSystem = kNotClassified);
    [[clang::nomerge]] static void Log(std::string_view msg, const Context& context,
                                       std::int32_t subSystem = kNotClassified);
    [[clang::nomerge]] static void Log(int skipLine, std::string_view msg,
                                       std::int32_t subSystem = kNotClassified);
    [[clang::nomerge]] static void Log(int skipLine, std::string_view msg, const Context& context,
                                       std::int32_t subSystem = kNotClassified);

    [[clang::nomerge]] static void LogWarning(std::string_view msg, std::int32_t subSystem = kNotClassified);
    [[clang::nomerge]] static void LogWarning(std::string_view msg, const Context& context,
                                              std::int32_t subSystem = kNotClassified);
    [[clang::nomerge]] static void LogWarning(int skipLine, std::string_view msg,
                                              std::int32_t subSystem = kNotClassified);
    [[clang::nomerge]] static void LogWarning(int skipLine, std::string_view msg, const Context& context,
                                              std::int32_t subSystem = kNotClassified);

    [[clang::nomerge]] static void LogError(std::string_view msg, std::int32_t subSystem = kNotClassified);
    [[clang::nomerge]] static void LogError(std::string_view msg, const Context& context,
                                            std::int32_t subSystem = kNotClassified);
    [[clang::nomerge]] static void LogError(int skipLine, std::string_view msg,
                                            std::int32_t subSystem = kNotClassified);
    [[clang::nomerge]] static void LogError(int skipLine, std::string_view msg, const Context& context,
                                            std::int32_t subSystem = kNotClassified);

private:
    friend class CDebugBosster;
    class Draft;

    /// `skipLine` counts from the caller of the public call.
    static void LogInternal(int skipLine, std::string_view msg, LogLevel level, const Context& context,
                            std::int32_t subSystem);
    static void LogInternalWithStack(std::string_view msg, std::string_view stack, LogLevel level,
                                     const Context& context, std::int32_t subSystem = kNotClassified);
};

}  // namespace overture
