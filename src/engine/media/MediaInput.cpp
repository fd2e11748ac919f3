/*
 * Serves FFmpeg's reads and seeks from an open file or from shared bytes in memory; a null
 * `memory_` means the file. The constructor picks one and fixes the size. `Read` and `Seek` are
 * callbacks that share `position_`, while `Head` copies from the start without touching it.
 */
#include "engine/media/MediaInput.h"

#include <algorithm>

#include <fcntl.h>

#include "engine/base/Error.h"

namespace overture::engine {

namespace {
constexpr int kBufferSize = 32 * 1024;
}

MediaInput::MediaInput(const MediaSource& source) {
    if (const Path* path = std::get_if<Path>(&source.content)) {
        if (!IsFile(*path)) throw FileNotFoundError("cannot play {}: there is no such file", source.name);
        file_ = FileDescriptor(*path, O_RDONLY);
        size_ = file_.Size();
    } else {
        memory_ = std::get<std::shared_ptr<const Bytes>>(source.content);
        size_ = std::ssize(*memory_);
    }
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
    // FFmpeg hands `this` back to both callbacks, so the object must stay at its address while the
    // context is in use.
    io_.reset(avio_alloc_context(buffer, kBufferSize, /*write_flag=*/0, this, &Read, nullptr, &Seek));
}

Bytes MediaInput::Head(std::size_t count) const try {
    Bytes head(std::min<std::size_t>(count, size_));
    head.resize(CopyAt(0, head));
    return head;
} catch (const IoError&) {
    // Then it fails where FFmpeg reads it, as what cannot be decoded does.
    return {};
}

std::size_t MediaInput::CopyAt(std::int64_t position, std::span<std::uint8_t> buffer) const {
    // At position 8 of 10 bytes, a larger buffer gets 2.
    const std::size_t count = std::min<std::int64_t>(std::ssize(buffer), size_ - position);
    if (!memory_) return file_.ReadAt(position, buffer.first(count));
    std::copy_n(memory_->begin() + position, count, buffer.begin());
    return count;
}

int MediaInput::Read(void* self, std::uint8_t* buffer, int capacity) noexcept try {
    auto& input = *static_cast<MediaInput*>(self);
    // `Seek` accepts offsets past the end, and this keeps them from `CopyAt`, whose count would go
    // negative.
    if (input.position_ >= input.size_) return AVERROR_EOF;

    const std::size_t count = input.CopyAt(input.position_, {buffer, static_cast<std::size_t>(capacity)});
    input.position_ += count;
    return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
} catch (const IoError&) {
    // An exception must not unwind through FFmpeg's C code, so it becomes an error code.
    return AVERROR(EIO);
}

std::int64_t MediaInput::Seek(void* self, std::int64_t offset, int whence) noexcept {
    auto& input = *static_cast<MediaInput*>(self);
    if (whence & AVSEEK_SIZE) return input.size_;
    // FFmpeg turns relative moves into absolute ones before it asks.
    if ((whence & ~AVSEEK_FORCE) != SEEK_SET || offset < 0) return AVERROR(EINVAL);
    return input.position_ = offset;
}

}  // namespace overture::engine
