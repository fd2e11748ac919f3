#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/LogLevel.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Asset.h"

namespace overture {

/// The console's settings asset. Main thread only. Setters clamp; values from the file stand as they are.
class CDebugSettings final : public engine::Asset {
public:
    /// The built-in resource "CDebugSettings". Where that is missing or faulty the defaults hold, and the
    /// engine's log is told once; only the editor takes a missing one in silence.
    static CDebugSettings& Instance() {
        if (!instance_) [[unlikely]]
            LoadInstance();
        return *instance_;
    }
    static void Describe(TypeBuilder<CDebugSettings>& type);

    /// Whether each sub-system has a record file of its own.
    bool SplitLogFile = true;
    /// Whether stack lines carry file and line.
    bool msgWithFileInfo = true;
    /// Which of the engine's messages become records.
    bool catchNativeLog = false;
    bool catchNativeWarning = false;
    bool catchNativeError = false;
    bool catchNativeException = true;
    /// The listener uses this device's address on the route to that one, to which nothing is sent.
    /// The default is nobody's address, and so picks the route to the internet.
    std::string routeProbeAddress = "198.51.100.1";

    /// How many stack lines follow a message of each level; -1 for all.
    int LogWriteLine() const { return logWriteLine_; }
    int WarningWriteLine() const { return warningWriteLine_; }
    int ErrorWriteLine() const { return errorWriteLine_; }
    void SetLogWriteLine(int count) { logWriteLine_ = std::max(count, -1); }
    void SetWarningWriteLine(int count) { warningWriteLine_ = std::max(count, -1); }
    void SetErrorWriteLine(int count) { errorWriteLine_ = std::max(count, -1); }
    /// -1 for any level but those three.
    int GetWriteLine(LogLevel level) const {
        switch (level) {
            case LogLevel::Log: return logWriteLine_;
            case LogLevel::Warning: return warningWriteLine_;
            case LogLevel::Error: return errorWriteLine_;
            default: return -1;
        }
    }

    /// Whether stacks keep all their frames, the console's own too.
    bool IgnoreSkip() const { return ignoreSkip_; }
    void SetIgnoreSkip(bool ignore) { ignoreSkip_ = ignore; }
    /// The console's own frames: the text builder, `LogInternal` and the public call.
    int stackSkipLine() const { return ignoreSkip_ ? 0 : 3; }

    /// How many log sets are kept.
    int keepLogFileCount() const { return keepLogFileCount_; }
    void SetKeepLogFileCount(int count) { keepLogFileCount_ = std::max(count, 1); }
    /// How many records a set takes, within 10000 ... 1000000 whatever the asset says.
    int limitLogCount() const { return std::clamp(limitLogCount_, 10'000, 1'000'000); }

    /// Of the remote listener. 0 takes any that is free.
    int port() const { return port_; }
    void SetPort(int port) { port_ = std::clamp(port, 0, UINT16_MAX); }

    /// The modules that declare sub-systems. Remote commands are looked up in the first.
    std::vector<std::string>& SubSystemDefinedAssembly() { return subSystemDefinedAssembly_; }

private:
    static void LoadInstance();

    // Every record reads the settings, so the look-up is inline; the one instance is the library's.
    static std::shared_ptr<CDebugSettings> instance_;

    int logWriteLine_ = -1;
    int warningWriteLine_ = -1;
    int errorWriteLine_ = -1;
    int keepLogFileCount_ = 3;
    int port_ = 34599;
    bool ignoreSkip_ = false;
    std::vector<std::string> subSystemDefinedAssembly_{"GameScripts"};
    int limitLogCount_ = 100'000;
};

}  // namespace overture
