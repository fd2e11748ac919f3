#pragma once

#include <gmock/gmock.h>

#include "console/CDebug.h"
#include "console/CDebugSettings.h"
#include "console/LogFilePathConfig.h"
#include "console/ManagedLogFile.h"
#include "engine/reflect/Module.h"
#include "support/TestGame.h"

namespace overture::test {

inline const Module& LoadGameScripts() {
    return Modules::LoadFromBytes("GameScripts",
                                  engine::ReadFile(BuildFolder() / "tests/console/modules/GameScripts.so"));
}

inline Path SetFolder(int id) {
    return LogFilePathConfig::versionRoot() / std::to_string(id);
}

inline std::vector<LogWriter> RecordsOf(LogFile& set) {
    std::vector<LogWriter> records;
    for (int i = 0, count = set.logCount(); i < count; ++i) records.push_back(set[i].ToRemoteLog());
    return records;
}

inline std::vector<std::string> TextsOf(LogFile& set) {
    std::vector<std::string> texts;
    for (const LogWriter& record : RecordsOf(set)) texts.push_back(record.msg);
    return texts;
}

inline LogWriter LastRecord() {
    LogFile& set = *ManagedLogFile::Current();
    return set[set.logCount() - 1].ToRemoteLog();
}

/// A game with its code loaded, whose console writes no stack lines and listens on any port of the loopback.
class ConsoleGame : public testing::Test {
protected:
    ConsoleGame() {
        game.WriteResource("CDebugSettings.settings", R"({
            "_LogWriteLine": 0, "_WarningWriteLine": 0, "_ErrorWriteLine": 0,
            "_port": 0, "routeProbeAddress": "127.0.0.1"})");
    }

    static CDebugSettings& Settings() { return CDebugSettings::Instance(); }

    TestGame game;
    const Module& scripts = LoadGameScripts();
};

}  // namespace overture::test
