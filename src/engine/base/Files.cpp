/*
 * Reads, replaces, moves and removes whole files and folders, and wraps a descriptor that closes
 * itself. Failures of the system calls and of `std::filesystem` both end in `ThrowSystemError`,
 * which takes the reason from `errno`. Replacing a file goes through a draft in the same folder:
 * it is written, synced and then renamed over the target, in that order.
 */
#include "engine/base/Files.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Strings.h"

namespace overture::engine {
namespace {

void Check(std::error_code error, std::string_view action, const Path& path) {
    if (!error) return;
    // `ThrowSystemError` reads `errno`, which the `std::filesystem` calls do not promise to set.
    errno = error.value();
    ThrowSystemError(action, path.native());
}

/// A name that no other writer uses, and that is short however long the file's own is.
Path DraftBeside(const Path& path) {
    static std::atomic<unsigned> count = 0;
    // The process id tells processes apart and the counter tells threads and calls apart. Staying
    // in the target's folder lets the final rename work, as it cannot cross file systems.
    return path.parent_path() / fmt::format(".draft-{}-{}", getpid(), count++);
}

}  // namespace

bool IsFile(const Path& path) {
    std::error_code ignored;
    // A failed look, such as at a missing path, answers false instead of throwing.
    return std::filesystem::is_regular_file(path, ignored);
}

bool IsFolder(const Path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

Bytes ReadFile(const Path& path) {
    const FileDescriptor file(path, O_RDONLY);
    // Opening a folder for reading succeeds, so it has to be turned down here.
    if (IsFolder(path)) Check(std::make_error_code(std::errc::is_a_directory), "read", path);
    Bytes content(file.Size());
    // Cuts the buffer to what was read, in case the file shrank after its size was taken. Bytes
    // appended since then are left out.
    content.resize(file.ReadAt(0, content));
    return content;
}

std::string ReadTextFile(const Path& path) {
    return DecodeText(ReadFile(path));
}

void ReplaceFile(const Path& path, ByteView content) {
    CreateFolder(path.parent_path());
    const Path draft = DraftBeside(path);
    // Cleans up when any later step throws. After a successful rename the draft's name is gone,
    // and the failing unlink is ignored.
    const ScopeExit removeDraft([&] { unlink(draft.c_str()); });

    const FileDescriptor file(open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), path);
    if (!file) ThrowSystemError("write", path.native());
    file.Write(content);
    // Must come before the rename; otherwise a power failure could leave the new name on a file
    // whose content never reached the disk.
    file.Sync();
    if (rename(draft.c_str(), path.c_str()) != 0) ThrowSystemError("replace", path.native());
}

void ReplaceFile(const Path& path, std::string_view content) {
    ReplaceFile(path, AsBytes(content));
}

void RenameFile(const Path& from, const Path& to) {
    if (rename(from.c_str(), to.c_str()) != 0) ThrowSystemError("replace", to.native());
}

Path SetAside(const Path& path) {
    Path aside = path;
    aside += ".damaged";
    std::error_code error;
    // A rename cannot replace a folder that has content, so the earlier leftover goes first.
    std::filesystem::remove_all(aside, error);
    Check(error, "remove", aside);
    if (rename(path.c_str(), aside.c_str()) != 0) ThrowSystemError("set aside", path.native());
    return aside;
}

void CreateFolder(const Path& path) {
    // A bare file name has an empty parent path, meaning the current folder, so there is nothing
    // to create.
    if (path.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    Check(error, "create the folder", path);
}

void RemoveFile(const Path& path) {
    // `ENOTDIR` means that a parent in the path is no folder, so the file cannot exist either.
    if (unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) {
        ThrowSystemError("remove", path.native());
    }
}

void RemoveFolder(const Path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A folder that cannot even be looked at may well be there, so that is a failure.
    if (status.type() == std::filesystem::file_type::not_found) return;
    // When the look itself failed, this is skipped and its error remains for the check below.
    if (is_directory(status)) std::filesystem::remove_all(path, error);
    Check(error, "remove", path);
}

FileDescriptor::FileDescriptor(const Path& path, int flags) : name_(path) {
    descriptor_ = open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor_ < 0) ThrowSystemError("open", name_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this == &other) return *this;
    if (*this) close(descriptor_);
    // Leaves -1 behind, so that the other's destructor does not close the descriptor too.
    descriptor_ = std::exchange(other.descriptor_, -1);
    name_ = std::move(other.name_);
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (*this) close(descriptor_);
}

std::uint64_t FileDescriptor::Size() const {
    struct stat status{};
    if (fstat(descriptor_, &status) != 0) ThrowSystemError("examine", name_);
    return status.st_size;
}

std::size_t FileDescriptor::ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        // A single read may give less than asked, hence the loop. `pread` neither uses nor moves
        // the file's position.
        const ssize_t count = TEMP_FAILURE_RETRY(
            pread(descriptor_, &buffer[filled], buffer.size() - filled, static_cast<off_t>(offset + filled)));
        if (count < 0) ThrowSystemError("read", name_);
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

void FileDescriptor::Write(ByteView bytes) const {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor_, bytes.data(), bytes.size()));
        if (count < 0) ThrowSystemError("write", name_);
        // The system may take only part of the bytes; the rest goes out in the next round.
        bytes = bytes.subspan(count);
    }
}

std::uint64_t FileDescriptor::Position() const {
    const off_t position = lseek(descriptor_, 0, SEEK_CUR);
    if (position < 0) ThrowSystemError("examine", name_);
    return position;
}

void FileDescriptor::Sync() const {
    if (fdatasync(descriptor_) != 0) ThrowSystemError("write", name_);
}

}  // namespace overture::engine
