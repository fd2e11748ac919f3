#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Files.h"

namespace overture {

/// What record files and the index have in common: UTF-8 behind a byte-order mark, only ever appended to.
/// Positions count bytes from the start of the file, the mark included. Failures are `IoError`s.
/// Another process may append to the same file at the same time; each text stays whole and findable.
class LogTextFile {
public:
    /// Creates the file and its folder where they are missing.
    explicit LogTextFile(Path path);

    const Path& GetPath() const { return path_; }
    bool IsOpen() const { return static_cast<bool>(file_); }
    void Close();

    std::int64_t Size() const;
    bool EndsWithinLine() const;
    /// Returns the text's position, which for the first text is 0. The text is with the operating system by
    /// then, so it outlives the process.
    std::int64_t Append(std::string_view text);
    /// The same for a caller that needs no position.
    void Add(std::string_view text) { Write(text); }
    /// At most `limit` bytes of text. Reading at 0 passes over the mark.
    std::string Read(std::int64_t position,
                     std::int64_t limit = std::numeric_limits<std::int32_t>::max()) const;
    /// The line at `position` without its line break; `position` moves on to the next. Empty at the end.
    std::string ReadLine(std::int64_t& position) const;
    /// Where the text that is found under `position` really begins.
    std::int64_t SkipMark(std::int64_t position) const;

private:
    struct Unmap {
        void operator()(const char* window) const;
    };

    /// Returns whether the mark went in front of the text.
    bool Write(std::string_view text) {
        if (mayBeEmpty_) [[unlikely]]
            return WriteFirst(text);
        file_.Write(engine::AsBytes(text));
        return false;
    }
    bool WriteFirst(std::string_view text);
    bool Holds(std::int64_t position, std::string_view text);
    void* MapForReading(std::int64_t start) const;
    std::string ReadRaw(std::int64_t position, std::int64_t limit) const;

    Path path_;
    engine::FileDescriptor file_;
    bool mayBeEmpty_ = true;                     // Until a write has gone through.
    std::optional<std::int64_t> ownEnd_;         // Where this object's last text ended, where that is known.
    std::unique_ptr<const char, Unmap> window_;  // Onto a stretch of the file, from `windowStart_`.
    std::int64_t windowStart_ = 0;
};

}  // namespace overture
