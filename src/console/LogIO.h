#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/LogReader.h"
#include "console/LogTextFile.h"

namespace overture {

/// One record file. Positions count bytes. Main thread only; failures are `IoError`s.
class LogIO {
public:
    /// Creates the file and its folder where they are missing.
    explicit LogIO(Path logFilePath) : file_(std::move(logFilePath)) {}

    const Path& logFileName() const { return file_.GetPath(); }
    LogTextFile& Writer() { return file_; }

    std::optional<LogReader> WriteLog(const LogWriter& record) { return record.Write(file_); }

    /// So many 16-bit units of text, or fewer where the file ends first.
    std::string ReadLog(std::int64_t startIndex, int length) const;
    /// The lines before the end line or the end of the file, but no more than 1002.
    std::string ReadLog(std::int64_t startIndex, std::string_view endToken = LogReader::END) const;
    /// So many lines, joined by line breaks. Those past the end of the file are empty.
    std::string ReadLines(std::int64_t startIndex, int lineCount) const;

    void ReleaseIO() { file_.Close(); }

private:
    LogTextFile file_;
};

}  // namespace overture
