#include "console/ManagedLogFile.h"

#include <limits>
#include <map>
#include <optional>

#include "console/CDebugSettings.h"
#include "console/LogFilePathConfig.h"
#include "engine/base/FolderListing.h"
#include "engine/base/Numbers.h"

namespace overture {
namespace {

constexpr std::string_view kCurrentIdKey = "LogFileId";

std::optional<int> currentId;
std::map<int, std::shared_ptr<LogFile>> logFileDic;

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

void DeleteNoKeepLogFile() {
    const Path root = LogFilePathConfig::versionRoot();
    for (const Path& folder : engine::ListFolders(root, SearchOption::TopDirectoryOnly)) {
        const std::optional<int> id = engine::TryParse<int>(folder.filename().native());
        if (!id || ManagedLogFile::IsLogFileIdKeep(*id)) continue;
        if (const auto set = logFileDic.extract(*id)) set.mapped()->ReleaseIO();
        engine::RemoveFolder(folder);
    }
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
    std::shared_ptr<LogFile> set = Current();
    if (set->TempLogCount() >= CDebugSettings::Instance().limitLogCount()) {
        Archive();
        set = Current();
    }
    set->AppendLog(record);
}

void ManagedLogFile::Archive() {
    const int id = currentFileId();
    if (!IsWorthArchiving(GetLogFilePath(id))) return;
    SetCurrentFileId(id == std::numeric_limits<int>::max() ? 0 : id + 1);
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
    engine::RemoveFolder(LogFilePathConfig::root());
    SetCurrentFileId(1);
    OnCurrentLogFileChanged.Emit();
}

}  // namespace overture
