#include "console/LogTextFile.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Error.h"

namespace overture {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LogTextFile::LogTextFile(Path path) : path_(std::move(path)) {
    if (path_.has_parent_path()) engine::CreateFolder(path_.parent_path());
    file_ = engine::FileDescriptor(path_, O_RDWR | O_CREAT | O_APPEND);
}

std::int64_t LogTextFile::Size() const {
    if (!file_) throw IoError("{} has been released", path_.native());
    // This runs twice for every record, and seeking is the cheapest way to ask.
    const std::int64_t size = lseek(file_.Get(), 0, SEEK_END);
    if (size < 0) engine::ThrowSystemError("seek in", path_.native());
    return size;
}

std::int64_t LogTextFile::Append(std::string_view text) {
    const std::int64_t position = Size();
    if (position == 0) file_.Write(engine::AsBytes(kByteOrderMark));
    file_.Write(engine::AsBytes(text));
    return position;
}

std::string LogTextFile::Read(std::int64_t position, std::int64_t limit) const {
    return ReadRaw(SkipMark(position), limit);
}

std::string LogTextFile::ReadLine(std::int64_t& position) const {
    constexpr std::int64_t kStep = 1024;
    position = SkipMark(position);
    std::string line;
    while (true) {
        const std::string piece = ReadRaw(position, kStep);
        const std::size_t end = piece.find('\n');
        line.append(piece, 0, end);
        position += end == std::string::npos ? piece.size() : end + 1;
        if (end != std::string::npos || piece.empty()) return line;
    }
}

std::int64_t LogTextFile::SkipMark(std::int64_t position) const {
    const auto size = std::ssize(kByteOrderMark);
    return position == 0 && ReadRaw(0, size) == kByteOrderMark ? size : position;
}

std::string LogTextFile::ReadRaw(std::int64_t position, std::int64_t limit) const {
    if (position < 0) throw OutOfRangeError("{} has no position {}", path_.native(), position);
    std::string text(std::max<std::int64_t>(std::min(limit, Size() - position), 0), '\0');
    text.resize(file_.ReadAt(position, {reinterpret_cast<std::uint8_t*>(text.data()), text.size()}));
    return text;
}

}  // namespace overture
