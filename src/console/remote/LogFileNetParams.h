#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/LogWriter.h"

// What a viewer posts to the console's listener, and what it gets back. `FromJson` passes over members that
// it does not know, and throws `FormatError` for a text that is no such record.

namespace overture {

/// Only one thing is done: the command if there is one, or else what the first of these flags asks for.
struct LogFileNetRequestParam {
    bool IsGetLogFileList = false;
    bool IsGetLogCount = false;
    bool IsGetLog = false;
    bool IsGetSubSystem = false;
    std::string Cmd;
    std::int32_t LogFileId = 0;
    std::int32_t GetLogStartIndex = 0;
    std::int32_t GetLogLength = 0;

    std::string ToJson() const;
    static LogFileNetRequestParam FromJson(std::string_view json);
    static void Describe(TypeBuilder<LogFileNetRequestParam>& type);
};

/// What was not asked for is 0, false or empty.
struct LogFileNetResponseParam {
    std::int32_t currentLogFileID = 0;
    /// Newest first.
    std::vector<std::int32_t> LogFileIdList;
    std::int32_t logCount = 0;
    std::vector<LogWriter> remoteLogList;
    std::vector<std::int32_t> subSystemKey;
    std::vector<std::string> subSystemName;
    std::vector<std::string> subSystemLabel;
    bool cmdExecuteSuccess = false;

    std::string ToJson() const;
    static LogFileNetResponseParam FromJson(std::string_view json);
    static void Describe(TypeBuilder<LogFileNetResponseParam>& type);
};

}  // namespace overture
