#include "engine/base/FileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/Error.h"

namespace overture::engine {
namespace {

int OpenFlags(FileMode mode, FileAccess access) {
    const int direction = access == FileAccess::Read    ? O_RDONLY
                          : access == FileAccess::Write ? O_WRONLY
                                                        : O_RDWR;
    return mode == FileMode::Open ? direction : direction | O_CREAT;
}

}  // namespace

FileStream::FileStream(const Path& path, FileMode mode, FileAccess access, FileShare share)
    : file_(path, OpenFlags(mode, access)) {
    // A file system without locks fails in another way, and is no reason to refuse the file.
    const int lock = share == FileShare::None ? LOCK_EX : LOCK_SH;
    if (flock(file_.Get(), lock | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw IoError("cannot open {}: it is in use", path.string());
    }
    // Emptied only now, so that a file in use keeps its content.
    if (mode == FileMode::Create && ftruncate(file_.Get(), 0) != 0) ThrowSystemError("empty", path.string());
}

std::size_t FileStream::Read(std::span<std::uint8_t> array, std::size_t offset, std::size_t count) {
    if (offset > array.size() || count > array.size() - offset) {
        throw OutOfRangeError("{} bytes at {} do not fit into an array of {}", count, offset, array.size());
    }
    const std::size_t read = file_.ReadAt(position_, array.subspan(offset, count));
    position_ += read;
    return read;
}

void FileStream::Write(ByteView bytes) {
    if (lseek(file_.Get(), static_cast<off_t>(position_), SEEK_SET) < 0)
        ThrowSystemError("seek in", "a stream");
    file_.Write(bytes);
    position_ += bytes.size();
}

}  // namespace overture::engine
