/*
 * Connects one handler to the engine's log feed, which looks up the capture switch for the kind of
 * each message and, where it is on, writes a record with the matching level and the stack that the
 * message brought.
 */
#include "console/CDebugBosster.h"

#include <optional>
#include <utility>

#include "console/CDebug.h"
#include "console/CDebugSettings.h"

namespace overture {
namespace {

std::optional<LogLevel> CapturedLevel(engine::LogKind kind) {
    const auto when = [](bool isOn, LogLevel level) { return isOn ? std::optional(level) : std::nullopt; };
    const CDebugSettings& settings = CDebugSettings::Instance();
    switch (kind) {
        case engine::LogKind::Info: return when(settings.catchNativeLog, LogLevel::Log);
        case engine::LogKind::Warning: return when(settings.catchNativeWarning, LogLevel::Warning);
        case engine::LogKind::Error: return when(settings.catchNativeError, LogLevel::Error);
        case engine::LogKind::Exception: return when(settings.catchNativeException, LogLevel::Exception);
    }
    return std::nullopt;
}

}  // namespace

void CDebugBosster::RuntimeOnLoad() {
    static bool hasListenEngineLog = false;
    // The exchange sets the flag before connecting, so a second call finds it true and cannot
    // attach the handler again, which would double the records.
    if (!std::exchange(hasListenEngineLog, true)) Log::Feed().Connect(OnEngineLog);
}

void CDebugBosster::OnEngineLog(const engine::LogMessage& message) {
    if (const std::optional<LogLevel> level = CapturedLevel(message.kind)) {
        CDebug::LogInternalWithStack(message.text, message.stack.ToText(), *level, {}, kEngineNativeLog);
    }
}

}  // namespace overture
