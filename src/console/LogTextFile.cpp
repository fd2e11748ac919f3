#include "console/LogTextFile.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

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
}

std::int64_t LogTextFile::Size() const {
    if (!file_) throw IoError("{} has been released", path_.native());
    return static_cast<std::int64_t>(file_.Size());
}

std::int64_t LogTextFile::Append(std::string_view text) {
    if (Write(text)) return 0;
    // Another process may have written since this one last did, so only where this write ended tells where
    // it went. The file is opened to append.
    return static_cast<std::int64_t>(file_.Position()) - std::ssize(text);
}

bool LogTextFile::Write(std::string_view text) {
    if (!mayBeEmpty_) {
        file_.Write(engine::AsBytes(text));
        return false;
    }
    // Two processes that both find the file empty would both put a mark in.
    if (flock(file_.Get(), LOCK_EX) != 0) engine::ThrowSystemError("lock", path_.native());
    const engine::ScopeExit unlock([this] { flock(file_.Get(), LOCK_UN); });
    const bool needsMark = Size() == 0;
    if (needsMark) file_.Write(engine::AsBytes(kByteOrderMark));
    file_.Write(engine::AsBytes(text));
    mayBeEmpty_ = false;
    return needsMark;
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
