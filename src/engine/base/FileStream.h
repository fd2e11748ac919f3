#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/base/Files.h"

namespace overture::engine {

enum class FileMode { Open, OpenOrCreate, Create };
enum class FileAccess { Read, Write, ReadWrite };
/// What other streams may do with the file meanwhile. Only `None` keeps any of them out.
enum class FileShare { None, Read, ReadWrite };

/// An open file with a position. A derived class may decode what is read. One thread at a time; every
/// operation fails with an `IoError`.
class FileStream {
public:
    FileStream(const Path& path, FileMode mode, FileAccess access = FileAccess::ReadWrite,
               FileShare share = FileShare::Read);
    virtual ~FileStream() = default;

    /// Reads up to `count` bytes into the array from `offset` on, and says how many: 0 at the file's end.
    /// Throws `OutOfRangeError` when that stretch is not within the array.
    virtual std::size_t Read(std::span<std::uint8_t> array, std::size_t offset, std::size_t count);
    void Write(ByteView bytes);

    std::uint64_t Length() const { return file_.Size(); }
    std::uint64_t Position() const { return position_; }
    void SetPosition(std::uint64_t position) { position_ = position; }

private:
    FileDescriptor file_;
    std::uint64_t position_ = 0;
};

}  // namespace overture::engine
