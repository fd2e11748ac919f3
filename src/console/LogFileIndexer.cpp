#include "console/LogFileIndexer.h"

#include "console/CDebugSettings.h"
#include "engine/base/Error.h"

namespace overture {

int LogFileIndexer::logCount() {
    Load();
    return TempLogCount();
}

LogReader LogFileIndexer::operator[](int index) {
    if (index >= std::ssize(lineStarts_)) Load();
    if (index < 0 || index >= std::ssize(lineStarts_)) {
        throw OutOfRangeError("[LogFileIndexer] no entry {} among {}", index, logCount());
    }
    std::int64_t position = lineStarts_[index];
    return LogReader::Parse(file_.ReadLine(position));
}

void LogFileIndexer::AppendReader(const LogReader& entry) {
    // Without its line break, what a crash left of the last line would swallow this one.
    if (mayBeTorn_ && file_.EndsWithinLine()) file_.Add("\n");
    mayBeTorn_ = true;  // Stays so if a full disk stops the write half-way.
    entry.Write(file_);
    mayBeTorn_ = false;
    ++appendedSinceLoad_;
}

/// Takes in the lines that have been added since the last time. Empty ones are no entries.
void LogFileIndexer::Load() {
    // A set of the current run holds no more than that.
    if (lineStarts_.empty()) lineStarts_.reserve(CDebugSettings::Instance().limitLogCount());
    const std::int64_t start = file_.SkipMark(loadedSize_);
    const std::string text = file_.Read(start);
    for (std::size_t line = text.find_first_not_of('\n'); line != std::string::npos;
         line = text.find_first_not_of('\n', text.find('\n', line))) {
        lineStarts_.push_back(start + static_cast<std::int64_t>(line));
    }
    loadedSize_ = start + std::ssize(text);
    appendedSinceLoad_ = 0;
}

}  // namespace overture
