#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "engine/base/Bytes.h"

// Whole-file operations, for any thread. Each fails with an `IoError` that names the path and the reason.

namespace overture::engine {

using Path = std::filesystem::path;

bool IsFile(const Path& path);
bool IsFolder(const Path& path);

/// Throws `FileNotFoundError` when there is no such file.
Bytes ReadFile(const Path& path);
/// The file as `DecodeText` reads it.
std::string ReadTextFile(const Path& path);

/// Replaces the file whole or not at all, even if the process is killed or the power fails.
/// Creates the file's folder when it is missing.
void ReplaceFile(const Path& path, ByteView content);
void ReplaceFile(const Path& path, std::string_view content);

/// Takes the place of any file at `to` in one step. Both are on the same file system.
void RenameFile(const Path& from, const Path& to);

/// Moves whatever stands at the path, a file, a folder or anything else, to PATH.damaged in one step, in
/// place of what an earlier call left there, and gives that path.
Path SetAside(const Path& path);

/// Creates the folder and its missing parents.
void CreateFolder(const Path& path);
/// Removing what is not there is no error.
void RemoveFile(const Path& path);
void RemoveFolder(const Path& path);

/// Owns an open file of the operating system.
class FileDescriptor {
public:
    FileDescriptor() = default;
    FileDescriptor(int descriptor, std::string name) : descriptor_(descriptor), name_(std::move(name)) {}
    /// Opens with the flags of open(2).
    FileDescriptor(const Path& path, int flags);
    FileDescriptor(FileDescriptor&& other) noexcept { *this = std::move(other); }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    explicit operator bool() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }

    std::uint64_t Size() const;
    /// Fills the buffer from `offset` on and returns the count, which is short only at the file's end.
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;
    /// Writes all of it at the file's position.
    void Write(ByteView bytes) const;
    /// Where the next write goes: after a write with `O_APPEND`, the end of that write, whoever else writes.
    std::uint64_t Position() const;
    /// Returns when what was written is on the disk.
    void Sync() const;

private:
    int descriptor_ = -1;
    std::string name_;
};

}  // namespace overture::engine

namespace overture {
using engine::Path;
}
