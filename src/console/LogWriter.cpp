/*
 * Puts a record's text and the end line behind it into a record file, and fills an index entry
 * with where the text lies and what the record is.
 */
#include "console/LogWriter.h"

#include "console/LogReader.h"
#include "console/LogTextFile.h"
#include "engine/base/Strings.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture {

std::optional<LogReader> LogWriter::Write(LogTextFile& writer) const {
    LogReader entry;
    if (!Write(writer, entry)) return std::nullopt;
    return entry;
}

bool LogWriter::Write(LogTextFile& writer, LogReader& entry) const {
    if (!writer.IsOpen()) return false;

    static auto& buffer = *new std::string;  // Never destroyed, since the destructors of statics may log.
    static constexpr std::string_view kEnd = "\n#End\n";
    static_assert(kEnd.substr(1, LogReader::END.size()) == LogReader::END);
    const std::string_view text = msgSb ? *msgSb : msg;
    buffer.clear();
    if (isAscii || engine::IsAscii(text)) {
        buffer.append(text);
        entry.msgLength = static_cast<std::int32_t>(text.size());
    } else {
        // The length is taken from the buffer and not from `text`, as replaced bytes can change
        // it. It counts UTF-16 units: "é" is two bytes but one unit.
        engine::AppendValidUtf8(buffer, text);
        entry.msgLength = static_cast<std::int32_t>(engine::Utf16Length(buffer));
    }
    // The end line joins only now, after the length was taken, so that reading the entry back
    // leaves it out.
    entry.msgIndex = writer.Append(buffer.append(kEnd));

    entry.instanceId = instanceId;
    entry.subSystem = logSubSystem;
    entry.level = level;
    entry.timeSpan = time;
    entry.stackTrackStartIndex = stackTrackStartIndex;
    entry.logFileName = logFileName;
    return true;
}

// `msgSb` and `isAscii` are not described, so a record that goes through reflection must have its
// text in `msg`.
void LogWriter::Describe(TypeBuilder<LogWriter>& type) {
    type.Field("instanceId", &LogWriter::instanceId)
        .Field("logSubSystem", &LogWriter::logSubSystem)
        .Field("level", &LogWriter::level)
        .Field("time", &LogWriter::time)
        .Field("msg", &LogWriter::msg)
        .Field("stackTrackStartIndex", &LogWriter::stackTrackStartIndex)
        .Field("logFileName", &LogWriter::logFileName);
}

}  // namespace overture
