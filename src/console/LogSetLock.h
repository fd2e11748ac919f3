#pragma once

#include "engine/base/Files.h"

namespace overture {

/// Marks the folder of a log set as written by this process for as long as the object lives: a lock that the
/// writers of a set share, and that the kernel drops with the process however it ends, so that a crash
/// leaves no stale mark. No rotation, in any process, deletes a folder so marked. Main thread only; failures
/// are `IoError`s.
class LogSetLock {
public:
    /// Creates the folder where it is missing, also where a deletion took it away while this waited.
    explicit LogSetLock(const Path& folder);

    /// Whether the folder had to be made, so that any file that was open in it before is gone.
    bool MadeFolder() const { return madeFolder_; }

    /// Deletes the folder with all it holds unless a writer has marked it, and returns whether it is gone.
    static bool RemoveUnlessWritten(const Path& folder);

private:
    engine::FileDescriptor folder_;
    bool madeFolder_ = false;
};

}  // namespace overture
