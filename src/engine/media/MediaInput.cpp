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
    io_.reset(avio_alloc_context(buffer, kBufferSize, /*write_flag=*/0, this, &Read, nullptr, &Seek));
}

Bytes MediaInput::Head(std::size_t count) const {
    Bytes head(std::min<std::size_t>(count, size_));
    if (memory_) {
        std::copy_n(memory_->begin(), head.size(), head.begin());
    } else {
        head.resize(file_.ReadAt(0, head));
    }
    return head;
}

int MediaInput::Read(void* self, std::uint8_t* buffer, int capacity) noexcept try {
    auto& input = *static_cast<MediaInput*>(self);
    if (input.position_ >= input.size_) return AVERROR_EOF;

    std::size_t count = std::min<std::int64_t>(capacity, input.size_ - input.position_);
    if (input.memory_) {
        std::copy_n(input.memory_->begin() + input.position_, count, buffer);
    } else {
        count = input.file_.ReadAt(input.position_, {buffer, count});
    }
    input.position_ += count;
    return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
} catch (const IoError&) {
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
