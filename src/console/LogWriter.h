#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/LogLevel.h"
#include "engine/reflect/Value.h"

namespace overture {

class LogTextFile;
struct LogReader;

/// A record with its text: on its way into a record file, or out to a viewer.
struct LogWriter {
    /// Of the scene object that the record is about; 0 for none.
    std::int32_t instanceId = 0;
    std::int32_t logSubSystem = 0;
    LogLevel level{};
    /// Seconds from the start of 1970 to the *local* date and time.
    std::int64_t time = 0;
    std::string msg;
    /// When set, the text is there and not in `msg`. Borrowed.
    const std::string* msgSb = nullptr;
    /// Where the message ends and the stack lines begin, in 16-bit units.
    std::int32_t stackTrackStartIndex = 0;
    std::string logFileName;
    /// Whether the text is known to be ASCII, which spares writing it a look at each byte.
    bool isAscii = false;

    /// Appends the text and its end line, and returns the index entry that finds it again; nothing if the
    /// file is closed. What is not UTF-8 is written as U+FFFD. Main thread only.
    std::optional<LogReader> Write(LogTextFile& writer) const;
    /// The same into an entry that exists, whose memory is used again.
    bool Write(LogTextFile& writer, LogReader& entry) const;

    static void Describe(TypeBuilder<LogWriter>& type);
};

}  // namespace overture
