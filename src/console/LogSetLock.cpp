/*
 * Guards a set's folder with `flock` on the folder itself. Writers hold the lock shared for as
 * long as their object lives, while a deletion needs it exclusively and gives up at once if it
 * cannot have it.
 */
#include "console/LogSetLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "engine/base/Error.h"

namespace overture {
namespace {

/// Null where the folder is not there.
engine::FileDescriptor OpenFolder(const Path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 && errno != ENOENT) engine::ThrowSystemError("open", folder.native());
    return {descriptor, folder.native()};
}

bool StillAt(const engine::FileDescriptor& opened, const Path& folder) {
    struct stat held{}, there{};
    return fstat(opened.Get(), &held) == 0 && stat(folder.c_str(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

}  // namespace

LogSetLock::LogSetLock(const Path& folder) {
    while (true) {
        if (!engine::IsFolder(folder)) madeFolder_ = true;
        engine::CreateFolder(folder);
        folder_ = OpenFolder(folder);
        if (!folder_) continue;  // Deleted in between.
        // A deletion holds the folder alone; the lock is then given once the folder is gone.
        if (flock(folder_.Get(), LOCK_SH) != 0) engine::ThrowSystemError("lock", folder.native());
        // The lock belongs to the folder that was opened, not to its path. After a wait the path
        // may lead nowhere or to a new folder, and then the lock guards nothing and the round
        // starts again.
        if (StillAt(folder_, folder)) return;
        madeFolder_ = true;
    }
}

bool LogSetLock::RemoveUnlessWritten(const Path& folder) {
    const engine::FileDescriptor held = OpenFolder(folder);
    if (!held) return true;
    if (flock(held.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return false;
        engine::ThrowSystemError("lock", folder.native());
    }
    // `held` stays open until the return, so a writer that opened the old folder waits until the
    // deletion is over.
    engine::RemoveFolder(folder);
    return true;
}

}  // namespace overture
