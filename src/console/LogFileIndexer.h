#pragma once

#include <cstdint>
#include <vector>

#include "console/LogReader.h"
#include "console/LogTextFile.h"

namespace overture {

/// The index file of one log set. Main thread only; failures are `IoError`s.
///
/// Loading it notes only where each line begins. An entry is parsed when it is asked for.
class LogFileIndexer {
public:
    /// Creates the file where it is missing.
    explicit LogFileIndexer(Path indexerName) : file_(std::move(indexerName)) {}

    /// Loads the index.
    int logCount();
    /// Reads nothing: until the index has been loaded, it counts only what this object has appended.
    int TempLogCount() const { return static_cast<int>(lineStarts_.size()) + appendedSinceLoad_; }
    /// Loads the index. Throws `OutOfRangeError`.
    LogReader operator[](int index);

    void AppendReader(const LogReader& entry);
    void ReleaseIO() { file_.Close(); }

private:
    void Load();

    LogTextFile file_;
    std::vector<std::int64_t> lineStarts_;
    std::int64_t loadedSize_ = 0;
    int appendedSinceLoad_ = 0;
    bool mayBeTorn_ = true;
};

}  // namespace overture
