/*
 * Reads text back from a record file, measured in 16-bit units, up to an end line or by lines, and
 * makes it valid UTF-8 last.
 */
#include "console/LogIO.h"

#include <algorithm>

#include "engine/base/Strings.h"

namespace overture {

std::string LogIO::ReadLog(std::int64_t startIndex, int length) const {
    // A character of four bytes takes two units, so three bytes a unit suffice: for 10 units, 30
    // bytes are read and the surplus is cut.
    constexpr std::int64_t kMostBytesPerUnit = 3;
    const std::string bytes = file_.Read(startIndex, length * kMostBytesPerUnit);
    return engine::ValidUtf8(engine::Utf16Prefix(bytes, std::max(length, 0)));
}

std::string LogIO::ReadLog(std::int64_t startIndex, std::string_view endToken) const {
    constexpr int kMaxLines = 1002;
    const std::int64_t end = file_.Size();
    std::int64_t position = file_.SkipMark(startIndex);
    std::string text;
    int count = 0;
    for (; count < kMaxLines && position < end; ++count) {
        const std::string line = file_.ReadLine(position);
        // The end line is neither added nor counted.
        if (line == endToken) break;
        text.append(line).push_back('\n');
    }
    // A text that the limit cuts short keeps its last line break.
    if (count > 0 && count < kMaxLines) text.pop_back();
    return engine::ValidUtf8(text);
}

std::string LogIO::ReadLines(std::int64_t startIndex, int lineCount) const {
    std::string text;
    // `ReadLine` moves `startIndex` on to the following line.
    for (int i = 0; i < lineCount; ++i) text.append(i == 0 ? "" : "\n").append(file_.ReadLine(startIndex));
    return engine::ValidUtf8(text);
}

}  // namespace overture
