#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/LogWriter.h"

namespace overture {

/// Builds records. Main thread only.
class LogWriterFactory {
public:
    /// Fills in all but the text and its stack start: the time is now, and the file the sub-system's.
    static LogWriter CreateLogWriter(LogWriter record, LogLevel level, std::int32_t instanceId,
                                     std::int32_t subSystem);
    /// The same in place.
    static void FillLogWriter(LogWriter& record, LogLevel level, std::int32_t instanceId,
                              std::int32_t subSystem);

    /// The message, a line break, and `lineCount` lines (all if negative) of the current stack without its
    /// `skipLine` innermost frames, of which this function is the first. Throws `OutOfRangeError` for a
    /// negative `skipLine`.
    ///
    /// The result is the one shared builder, good until the next text is built. `stackTrackStartIndex`
    /// becomes the length of the message and its line break, in 16-bit units.
    ///
    /// The console gives `kConsoleCalls`, the count of its own calls that stand above this one: as none of
    /// them is inlined, each is one frame, and where they are left out, they are passed over unnamed.
    template <int kConsoleCalls = 0>
    static const std::string& BuildLogMsg(std::string_view msg, int lineCount, int skipLine,
                                          int& stackTrackStartIndex);
    /// The same with the lines of a given stack.
    static const std::string& BuildLogMsgWithIn(std::string_view msg, std::string_view stack, int lineCount,
                                                int& stackTrackStartIndex);

    /// Notes the project folder, which is the one that holds the game folder, unless it has done so before.
    static void InitDataFullPath();
    /// A path that begins with the project folder, without that; any other as it is.
    static std::string TryRootToDataPath(std::string_view filePath);

private:
    friend class CDebug;

    static std::string strackBuilder_;
    static std::string dataFullPath_;
};

}  // namespace overture
