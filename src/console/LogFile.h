#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "console/LogFileIndexer.h"
#include "console/LogIO.h"
#include "engine/base/Signal.h"

namespace overture {

/// One log set: a folder with an index and a record file for each sub-system name.
/// Main thread only; failures of the files are `IoError`s.
class LogFile {
public:
    static constexpr std::string_view kIndexName = "_Indexer_";

    /// Creates the folder and its index where they are missing.
    LogFile(Path logDir, int id);

    int logFileId() const { return logFileId_; }

    /// As the index's. These three throw `NullValueError` after `ReleaseIO`.
    int TempLogCount() { return Indexer().TempLogCount(); }
    int logCount() { return Indexer().logCount(); }
    /// An entry that can read its text. It is the broken one if it names no record file of this set.
    LogReader operator[](int index);

    /// Opens or creates a record file. Throws `ArgumentError` for a name that cannot be one's.
    const std::shared_ptr<LogIO>& GetLogIo(const std::string& name);

    void AppendLog(const LogWriter& record);
    /// Puts the entry of a text that has been written into the index, and raises `OnAppendLog`.
    void OnThreadWriteTaskBack(const LogReader& entry);
    void CallOnAppendLog() const { OnAppendLog.Emit(); }

    /// Closes all files. Later records still reach their record files, but not the index.
    void ReleaseIO();

    Signal<> OnAppendLog;

private:
    LogFileIndexer& Indexer();

    int logFileId_;
    Path logDir_;
    std::optional<LogFileIndexer> indexer_;
    std::map<std::string, std::shared_ptr<LogIO>> logIoDic_;
    const std::pair<const std::string, std::shared_ptr<LogIO>>* lastIo_ = nullptr;  // Into `logIoDic_`.
    LogReader newEntry_;  // Kept only for its memory.
};

}  // namespace overture
