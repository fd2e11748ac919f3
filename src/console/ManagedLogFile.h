#pragma once

#include <memory>
#include <vector>

#include "console/LogFile.h"

namespace overture {

/// The numbered log sets: which one is current, when the next begins, and which are kept.
/// Main thread only; failures of the files are `IoError`s.
///
/// Other processes may write the same sets. A new set that any of them begins is the current one for all,
/// each going there at its next record, and no rotation deletes a set that another live process writes.
class ManagedLogFile {
public:
    /// Raised after a rotation and after a clean-up.
    static Signal<> OnCurrentLogFileChanged;

    static int currentFileId();
    static std::shared_ptr<LogFile> Current() { return GetLogFile(currentFileId()); }
    /// The one object of that set, whose folder is created if it is missing. It is released when the set is
    /// deleted.
    static std::shared_ptr<LogFile> GetLogFile(int logFileId);
    /// The same, but null for a set that has no folder.
    static std::shared_ptr<LogFile> FindLogFile(int logFileId);

    /// Appends to the current set, after a rotation if that is full.
    static void WriteLog(const LogWriter& record);

    /// Moves on to the next set and deletes those that are no longer kept. Does nothing while the current
    /// set has no records.
    static void Archive();
    /// The start-up hook: archives if `CDebugConfig` says so.
    static void TryArchiveOnPlay();

    static bool IsLogFileIdKeep(int logFileId);
    /// Whether the set is kept and has a folder.
    static bool IsLogFileValid(int logFileId);
    /// The valid sets from the current one backwards, up to the first gap.
    static std::vector<int> GetAvaliableArchivedLogFile();

    /// Deletes all logs, of every version, and goes on with set 1.
    static void CleanUpManagedLogFile();
};

}  // namespace overture
