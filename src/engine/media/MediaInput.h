#pragma once

#include <cstdint>
#include <span>

#include "engine/media/Ffmpeg.h"
#include "engine/media/MediaSource.h"

namespace overture::engine {

/// Feeds a source's bytes to FFmpeg, which therefore never sees a name that it could take for an address.
class MediaInput {
public:
    /// Throws `IoError` for a file that cannot be read.
    explicit MediaInput(const MediaSource& source);
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    AVIOContext* Io() const { return io_.get(); }
    /// Up to `count` bytes from the start, without moving FFmpeg's position; none where they cannot be read.
    Bytes Head(std::size_t count) const;

private:
    /// Up to the buffer's size from the position, which lies within the source; gives how many bytes.
    std::size_t CopyAt(std::int64_t position, std::span<std::uint8_t> buffer) const;
    static int Read(void* self, std::uint8_t* buffer, int capacity) noexcept;
    static std::int64_t Seek(void* self, std::int64_t offset, int whence) noexcept;

    FileDescriptor file_;
    std::shared_ptr<const Bytes> memory_;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
    FfmpegPtr<AVIOContext> io_;
};

}  // namespace overture::engine
