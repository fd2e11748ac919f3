#include "console/ManagedLogFile.h"

#include <limits>
#include <map>
#include <optional>

#include "console/CDebugSettings.h"
#include "console/LogFilePathConfig.h"
#include "console/LogSetLock.h"
#include "console/SharedLogSetId.h"
#include "core/StoreKeys.h"
#include "engine/base/FolderListing.h"
#include "engine/base/Numbers.h"

namespace overture {
namespace {

constexpr std::string_view kCurrentIdKey = StoreKeys::kLogFileId.name;
constexpr std::string_view kSharedIdName = "_Current_";

std::optional<int> currentId;
std::map<int, std::shared_ptr<LogFile>> logFileDic;

/// What this process shares with the others that write the same sets.
struct Sharing {
    std::optional<SharedLogSetId> currentId;
    int seenId = 0;  // The shared number when this process last took it in.
    std::optional<LogSetLock> lock;
    int lockedId = 0;
};
Sharing sharing;

void SetCurrentFileId(int id) {
    currentId = id;
    engine::KeyValueStore::SetInt(kCurrentIdKey, id);
}

Path GetLogFilePath(int id) {
    return LogFilePathConfig::versionRoot() / std::to_string(id);
}

bool IsWorthArchiving(const Path& folder) {
    if (!engine::IsFolder(folder)) return false;
    const std::vector<Path> files = engine::ListFiles(folder, SearchOption::TopDirectoryOnly);
    return files.size() != 1 || files.front().filename() != LogFile::kIndexName;
}

void Forget(int id) {
    if (const auto set = logFileDic.extract(id)) set.mapped()->ReleaseIO();
}

/// Another process may write a set that has fallen out of this one's window, or one that it has made newer;
/// that one is kept.
void DeleteNoKeepLogFile() {
    const Path root = LogFilePathConfig::versionRoot();
    for (const Path& folder : engine::ListFolders(root, SearchOption::TopDirectoryOnly)) {
        const std::optional<int> id = engine::TryParse<int>(folder.filename().native());
        if (!id || ManagedLogFile::IsLogFileIdKeep(*id)) continue;
        Forget(*id);
        LogSetLock::RemoveUnlessWritten(folder);
    }
}

SharedLogSetId& SharedId() {
    if (!sharing.currentId) {
        LogFilePathConfig::CreateFolder(LogFilePathConfig::versionRoot());
        sharing.currentId.emplace(LogFilePathConfig::versionRoot() / kSharedIdName,
                                  ManagedLogFile::currentFileId());
        sharing.seenId = sharing.currentId->Get();
    }
    return *sharing.currentId;
}

/// Where another process has moved on to the next set, this one goes there too.
void FollowOtherWriters() {
    const int shared = SharedId().Get();
    if (shared == sharing.seenId) return;
    sharing.seenId = shared;
    SetCurrentFileId(shared);
    ManagedLogFile::OnCurrentLogFileChanged.Emit();
}

/// The current set, which no other process deletes while this one writes it.
std::shared_ptr<LogFile> SetToWrite() {
    FollowOtherWriters();
    const int id = ManagedLogFile::currentFileId();
    if (!sharing.lock || sharing.lockedId != id) {
        // The lock makes the folder, and so learns whether it had to.
        LogFilePathConfig::ClearTheWay(GetLogFilePath(id));
        sharing.lock.emplace(GetLogFilePath(id));
        sharing.lockedId = id;
        // What this process had open of the set was deleted with it.
        if (sharing.lock->MadeFolder()) Forget(id);
    }
    return ManagedLogFile::GetLogFile(id);
}

}  // namespace

Signal<> ManagedLogFile::OnCurrentLogFileChanged;

int ManagedLogFile::currentFileId() {
    if (!currentId) currentId = engine::KeyValueStore::GetInt(kCurrentIdKey, 0);
    return *currentId;
}

std::shared_ptr<LogFile> ManagedLogFile::GetLogFile(int logFileId) {
    if (const auto found = logFileDic.find(logFileId); found != logFileDic.end()) return found->second;
    return logFileDic[logFileId] = std::make_shared<LogFile>(GetLogFilePath(logFileId), logFileId);
}

std::shared_ptr<LogFile> ManagedLogFile::FindLogFile(int logFileId) {
    return engine::IsFolder(GetLogFilePath(logFileId)) ? GetLogFile(logFileId) : nullptr;
}

void ManagedLogFile::WriteLog(const LogWriter& record) {
    std::shared_ptr<LogFile> set = SetToWrite();
    if (set->TempLogCount() >= CDebugSettings::Instance().limitLogCount()) {
        Archive();
        set = SetToWrite();
    }
    set->AppendLog(record);
}

void ManagedLogFile::Archive() {
    const int id = currentFileId();
    if (!IsWorthArchiving(GetLogFilePath(id))) return;
    // Where another process has moved on first, its set is the next one.
    const int next = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    sharing.seenId = SharedId().MoveOn(sharing.seenId, next);
    SetCurrentFileId(sharing.seenId);
    sharing.lock.reset();
    DeleteNoKeepLogFile();
    OnCurrentLogFileChanged.Emit();
}

void ManagedLogFile::TryArchiveOnPlay() {
    if (CDebugConfig::ArchiveOnPlay()) Archive();
}

bool ManagedLogFile::IsLogFileIdKeep(int logFileId) {
    const std::int64_t age = std::int64_t{currentFileId()} - logFileId;
    return age >= 0 && age < CDebugSettings::Instance().keepLogFileCount();
}

bool ManagedLogFile::IsLogFileValid(int logFileId) {
    return IsLogFileIdKeep(logFileId) && engine::IsFolder(GetLogFilePath(logFileId));
}

std::vector<int> ManagedLogFile::GetAvaliableArchivedLogFile() {
    std::vector<int> ids;
    for (int id = currentFileId(); IsLogFileValid(id); --id) {
        ids.push_back(id);
        if (id == std::numeric_limits<int>::min()) break;
    }
    return ids;
}

void ManagedLogFile::CleanUpManagedLogFile() {
    for (const auto& [id, set] : logFileDic) set->ReleaseIO();
    logFileDic.clear();
    sharing = {};
    engine::RemoveFolder(LogFilePathConfig::root());
    SetCurrentFileId(1);
    OnCurrentLogFileChanged.Emit();
}

}  // namespace overture
