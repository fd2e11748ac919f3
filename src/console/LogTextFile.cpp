#include "console/LogTextFile.h"

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

namespace overture {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::int64_t kWindowSize = 1 << 20;

}  // namespace

LogTextFile::LogTextFile(Path path) : path_(std::move(path)) {
    if (path_.has_parent_path()) engine::CreateFolder(path_.parent_path());
    file_ = engine::FileDescriptor(path_, O_RDWR | O_CREAT | O_APPEND);
}

void LogTextFile::Close() {
    window_.reset();
    ownEnd_.reset();
    file_ = {};
}

std::int64_t LogTextFile::Size() const {
    if (!file_) throw IoError("{} has been released", path_.native());
    return static_cast<std::int64_t>(file_.Size());
}

std::int64_t LogTextFile::Append(std::string_view text) {
    const std::optional<std::int64_t> expected = std::exchange(ownEnd_, std::nullopt);
    if (Write(text)) {
        ownEnd_ = std::ssize(kByteOrderMark) + std::ssize(text);
        return 0;
    }
    // Another process may have written since this one last did. Where the text is found, there it went;
    // else only where this write ended can tell, the file being opened to append.
    const std::int64_t position = expected && Holds(*expected, text)
                                      ? *expected
                                      : static_cast<std::int64_t>(file_.Position()) - std::ssize(text);
    ownEnd_ = position + std::ssize(text);
    return position;
}

bool LogTextFile::WriteFirst(std::string_view text) {
    // Two processes that both find the file empty would both put a mark in.
    if (flock(file_.Get(), LOCK_EX) != 0) engine::ThrowSystemError("lock", path_.native());
    const engine::ScopeExit unlock([this] { flock(file_.Get(), LOCK_UN); });
    const bool needsMark = Size() == 0;
    if (needsMark) file_.Write(engine::AsBytes(kByteOrderMark));
    file_.Write(engine::AsBytes(text));
    mayBeEmpty_ = false;
    return needsMark;
}

/// Looks through memory that shares the file's pages, which takes no system call but now and then to move on.
/// A text found where this one was meant to go reads back the same, whoever wrote it.
bool LogTextFile::Holds(std::int64_t position, std::string_view text) {
    static const std::int64_t pageSize = sysconf(_SC_PAGESIZE);
    const std::int64_t end = position + std::ssize(text);
    if (!window_ || position < windowStart_ || end > windowStart_ + kWindowSize) {
        const std::int64_t start = position - position % pageSize;
        if (end - start > kWindowSize) return false;
        window_.reset();
        void* window = MapForReading(start);
        if (window == MAP_FAILED) return false;
        window_.reset(static_cast<const char*>(window));
        windowStart_ = start;
    }
    return text == std::string_view(window_.get() + (position - windowStart_), text.size());
}

/// A mapping holds on to the open file it was made from. Made from the writer's, it would make each write
/// take that one's position lock, so it is made from another of the same file.
void* LogTextFile::MapForReading(std::int64_t start) const {
    const int reader = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) return MAP_FAILED;
    const engine::ScopeExit closeReader([reader] { close(reader); });
    struct stat writerFile{}, readerFile{};
    if (fstat(file_.Get(), &writerFile) != 0 || fstat(reader, &readerFile) != 0 ||
        writerFile.st_dev != readerFile.st_dev || writerFile.st_ino != readerFile.st_ino) {
        return MAP_FAILED;  // The file has gone from its path.
    }
    // Only what has been written is ever touched, so the pages past the file's end are never read.
    return mmap(nullptr, kWindowSize, PROT_READ, MAP_SHARED, reader, start);
}

void LogTextFile::Unmap::operator()(const char* window) const {
    munmap(const_cast<char*>(window), kWindowSize);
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
