/*
 * Turns an index entry into one line of text and back. The line is seven numbers, each with the
 * separator behind it, and then the file name, which takes whatever is left. Parsing and writing
 * each spell out that order, so a change to one needs the same change in the other. The record's
 * text is not in the line: it is read through the log set, by the position and length that the
 * entry carries.
 */
#include "console/LogReader.h"

#include <array>
#include <charconv>
#include <cstring>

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
    // On failure neither argument has changed.
    if (end == std::string_view::npos || !number) return false;
    field = *number;
    line.remove_prefix(end + 1);
    return true;
}

/// The text of some numbers of an index line, each with the separator behind it. It is made again only when
/// they change.
template <std::size_t N>
class FieldsText {
public:
    // An `int64_t` takes at most 20 characters, a sign and 19 digits; the separator makes it 21.
    static constexpr std::size_t kMostSize = N * 21;

    std::string_view Of(const std::array<std::int64_t, N>& fields) {
        // The stored fields start as zeros and would equal a first set of zeros, so the size of 0
        // is what forces the first text.
        if (size_ == 0 || fields != fields_) {
            fields_ = fields;
            char* end = text_.data();
            for (const std::int64_t field : fields) {
                end = std::to_chars(end, text_.data() + text_.size(), field).ptr;
                *end++ = LogReader::baseSpliter;
            }
            size_ = end - text_.data();
        }
        return {text_.data(), size_};
    }

private:
    std::array<std::int64_t, N> fields_{};
    std::array<char, kMostSize> text_{};
    std::size_t size_ = 0;
};

}  // namespace

LogReader LogReader::Parse(std::string_view line) {
    LogReader entry;
    std::int32_t levelNumber = 0;
    // The first field that fails ends the parsing. `7_3_2_1000_3_12_40_Net` gives level 2,
    // position 3, stack start 12, length 40 and the name `Net`.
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
    // Of one line to the next, mostly only the position changes.
    static FieldsText<4> head;
    static FieldsText<2> tail;
    const std::string_view headText = head.Of({instanceId, subSystem, static_cast<int>(level), timeSpan});
    const std::string_view tailText = tail.Of({stackTrackStartIndex, msgLength});

    std::array<char, FieldsText<7>::kMostSize + 64> line;
    // The numbers take at most 147 of the 211 bytes and the line break one, so a name of up to 63
    // bytes fits; a longer one goes through the string.
    if (FieldsText<7>::kMostSize + logFileName.size() + 1 > line.size()) {
        static auto& longLine =
            *new std::string;  // Never destroyed, since the destructors of statics may log.
        writer.Add(longLine.assign(headText)
                       .append(NumberString(msgIndex).Text())
                       .append(1, baseSpliter)
                       .append(tailText)
                       .append(logFileName)
                       .append("\n"));
        return;
    }
    const auto put = [](char* end, std::string_view text) {
        std::memcpy(end, text.data(), text.size());
        return end + text.size();
    };
    char* end = put(line.data(), headText);
    end = std::to_chars(end, line.data() + line.size(), msgIndex).ptr;
    *end++ = baseSpliter;
    end = put(put(end, tailText), logFileName);
    *end++ = '\n';
    // Handed over in one call, so that no other process's line can land between the parts of this
    // one.
    writer.Add({line.data(), static_cast<std::size_t>(end - line.data())});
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
