#include "console/LogFile.h"

#include "engine/base/Error.h"

namespace overture {
namespace {

/// Such a name leads nowhere but to a file of the set, and fits on an index line.
bool IsRecordFileName(std::string_view name) {
    constexpr std::string_view kForbidden("/\n\0", 3);
    return !name.empty() && name != "." && name != ".." && name != LogFile::kIndexName &&
           name.find_first_of(kForbidden) == std::string_view::npos;
}

}  // namespace

LogFile::LogFile(Path logDir, int id)
    : logFileId_(id), logDir_(std::move(logDir)), indexer_(logDir_ / kIndexName) {}

LogReader LogFile::operator[](int index) {
    LogReader entry = Indexer()[index];
    if (entry.IsBrokenReader) return entry;

    // A line that was torn within its last field still parses.
    const std::string& name = entry.logFileName;
    const bool hasFile =
        logIoDic_.contains(name) || (IsRecordFileName(name) && engine::IsFile(logDir_ / name));
    if (!hasFile || entry.msgIndex < 0) return LogReader::GetBroken();

    entry.logIO_ = GetLogIo(name);
    return entry;
}

const std::shared_ptr<LogIO>& LogFile::GetLogIo(const std::string& name) {
    // Records mostly go where the one before went.
    if (lastIo_ && lastIo_->first == name) return lastIo_->second;
    auto found = logIoDic_.find(name);
    if (found == logIoDic_.end()) {
        if (!IsRecordFileName(name)) throw ArgumentError("[LogFile] \"{}\" cannot name a record file", name);
        found = logIoDic_.emplace(name, std::make_shared<LogIO>(logDir_ / name)).first;
    }
    lastIo_ = &*found;
    return found->second;
}

void LogFile::AppendLog(const LogWriter& record) {
    // The text goes first, so that wherever the process dies, no entry points at a text that is not there.
    if (record.Write(GetLogIo(record.logFileName)->Writer(), newEntry_)) OnThreadWriteTaskBack(newEntry_);
}

void LogFile::OnThreadWriteTaskBack(const LogReader& entry) {
    if (indexer_) indexer_->AppendReader(entry);
    CallOnAppendLog();
}

void LogFile::ReleaseIO() {
    for (const auto& [name, io] : logIoDic_) io->ReleaseIO();
    logIoDic_.clear();
    lastIo_ = nullptr;
    indexer_.reset();
}

LogFileIndexer& LogFile::Indexer() {
    if (!indexer_) throw NullValueError("[LogFile] set {} has been released", logFileId_);
    return *indexer_;
}

}  // namespace overture
