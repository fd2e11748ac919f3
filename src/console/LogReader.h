#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/LogWriter.h"

namespace overture {

class LogIO;

/// An entry of a set's index: what a record is, and where its text lies. Main thread only.
struct LogReader {
    /// Reserved; the console never writes it.
    static constexpr std::string_view MSG = "#Msg";
    /// The line that follows each text in a record file.
    static constexpr std::string_view END = "#End";
    static constexpr char baseSpliter = '_';

    std::int32_t instanceId = 0;
    std::int32_t subSystem = 0;
    LogLevel level{};
    std::int64_t timeSpan = 0;
    /// The text's position in its record file, in bytes.
    std::int64_t msgIndex = 0;
    /// The text's length, in 16-bit units.
    std::int32_t msgLength = 0;
    std::int32_t stackTrackStartIndex = 0;
    std::string logFileName;
    bool IsBrokenReader = false;

    /// A line that is no entry gives the broken one.
    static LogReader Parse(std::string_view line);
    static LogReader GetBroken();

    /// Appends the entry's line.
    void Write(LogTextFile& writer) const;

    /// Reads the text; "Broken" for the broken entry. Throws `NullValueError` unless a `LogFile` handed the
    /// entry out, and `IoError` once that has been released.
    std::string msg() const;
    LogWriter ToRemoteLog() const;

private:
    friend class LogFile;

    std::shared_ptr<LogIO> logIO_;
};

}  // namespace overture
