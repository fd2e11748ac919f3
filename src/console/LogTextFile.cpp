#include "console/LogTextFile.h"

#include <algorithm>

#include <fcntl.h>

#include "engine/base/Error.h"

namespace overture {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LogTextFile::LogTextFile(Path path) : path_(std::move(path)) {
    if (path_.has_parent_path()) engine::CreateFolder(path_.parent_path());
    file_ = engine::FileDescriptor(path_, O_RDWR | O_CREAT | O_APPEND);
}

void LogTextFile::Close() {
    file_ = {};
    knownSize_.reset();
}

std::int64_t LogTextFile::Size() const {
    if (!file_) throw IoError("{} has been released", path_.native());
    return static_cast<std::int64_t>(file_.Size());
}

std::int64_t LogTextFile::Append(std::string_view text) {
    // Asking the system every time would cost half as much again as the writing.
    const std::int64_t position = knownSize_ ? *knownSize_ : Size();
    const std::string_view mark = position == 0 ? kByteOrderMark : "";
    knownSize_.reset();
    if (!mark.empty()) file_.Write(engine::AsBytes(mark));
    file_.Write(engine::AsBytes(text));
    knownSize_ = position + std::ssize(mark) + std::ssize(text);
    return position;
}

bool LogTextFile::EndsWithinLine() const {
    const std::int64_t size = Size();
    return size > SkipMark(0) && ReadRaw(size - 1, 1) != "\n";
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
