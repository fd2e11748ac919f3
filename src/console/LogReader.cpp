#include "console/LogReader.h"

#include "console/CDebugSubSystemEnumConfig.h"
#include "console/LogIO.h"
#include "console/NumberString.h"
#include "engine/base/Numbers.h"

namespace overture {
namespace {

/// Takes a number and the separator behind it off the line.
template <class T>
bool TakeField(std::string_view& line, T& field) {
    const std::size_t end = line.find(LogReader::baseSpliter);
    const std::optional<T> number = engine::TryParse<T>(line.substr(0, end));
    if (end == std::string_view::npos || !number) return false;
    field = *number;
    line.remove_prefix(end + 1);
    return true;
}

}  // namespace

LogReader LogReader::Parse(std::string_view line) {
    LogReader entry;
    std::int32_t levelNumber = 0;
    const bool isSound = TakeField(line, entry.instanceId) && TakeField(line, entry.subSystem) &&
                         TakeField(line, levelNumber) && TakeField(line, entry.timeSpan) &&
                         TakeField(line, entry.msgIndex) && TakeField(line, entry.stackTrackStartIndex) &&
                         TakeField(line, entry.msgLength);
    if (!isSound) return GetBroken();
    entry.level = static_cast<LogLevel>(levelNumber);
    entry.logFileName = line;
    return entry;
}

LogReader LogReader::GetBroken() {
    LogReader entry;
    entry.subSystem = CDebugSubSystemEnumConfig::subSystemNullName;
    entry.logFileName = CDebugSubSystemEnumConfig::GetSubSystemName(entry.subSystem);
    entry.IsBrokenReader = true;
    return entry;
}

void LogReader::Write(LogTextFile& writer) const {
    static auto& line = *new std::string;  // Never destroyed, since the destructors of statics may log.
    line.clear();
    for (const std::int64_t field :
         std::initializer_list<std::int64_t>{instanceId, subSystem, static_cast<int>(level), timeSpan,
                                             msgIndex, stackTrackStartIndex, msgLength}) {
        line.append(NumberString(field).Text()).push_back(baseSpliter);
    }
    writer.Add(line.append(logFileName).append("\n"));
}

std::string LogReader::msg() const {
    if (IsBrokenReader) return "Broken";
    if (!logIO_) throw NullValueError("[LogReader] the entry belongs to no log set");
    return logIO_->ReadLog(msgIndex, msgLength);
}

LogWriter LogReader::ToRemoteLog() const {
    return {.instanceId = instanceId,
            .logSubSystem = subSystem,
            .level = level,
            .time = timeSpan,
            .msg = msg(),
            .stackTrackStartIndex = stackTrackStartIndex,
            .logFileName = logFileName};
}

}  // namespace overture
