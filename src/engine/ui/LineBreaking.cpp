/*
 * Splits a text into lines, filling each one greedily. BreakLines hands FindBreak the byte offset
 * at which a line starts; FindBreak measures characters up to a line feed, the end or the first
 * that no longer fits, and returns the line with the offset of the next one. Offsets count bytes
 * although characters are decoded one by one, so positions are worked out from how much of the
 * text remains.
 */
#include "engine/ui/LineBreaking.h"

#include <optional>

#include "engine/base/Strings.h"

namespace overture::engine {

namespace {

constexpr char32_t kNoBreakSpace = 0xA0;
constexpr std::u32string_view kNeverFirst =
    U",.!?:;)]}%，。、．！？：；）］｝〕〉》」』】’”…・ー々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ％";
constexpr std::u32string_view kNeverLast = U"([{（［｛〔〈《「『【‘“";

bool IsSpace(char32_t character) {
    return character != kNoBreakSpace && IsWhiteSpace(character);
}

/// Ideographs, kana and their punctuation, which are written without spaces.
bool IsWrittenSolid(char32_t character) {
    return (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xF900 && character <= 0xFAFF) ||
           (character >= 0xFF00 && character <= 0xFF9F) || (character >= 0x20000 && character <= 0x3FFFF);
}

/// `next` is no space.
bool CanBreakBetween(char32_t previous, char32_t next) {
    if (IsSpace(previous)) return true;
    // "well-known" may break after its hyphen, but "3-4" may not, since digits and the signs below
    // them are not above '9'.
    if (previous == U'-') return next > U'9';
    return (IsWrittenSolid(previous) || IsWrittenSolid(next)) &&
           kNeverFirst.find(next) == std::u32string_view::npos &&
           kNeverLast.find(previous) == std::u32string_view::npos;
}

struct Break {
    TextLine line;
    /// Where the next line begins. Absent at the end of the text.
    std::optional<std::size_t> next;
};

Break FindBreak(std::string_view text, std::size_t begin, float maxWidth,
                const std::function<float(char32_t)>& advanceOf) {
    TextLine line{begin, begin};
    // With a width of 4 and advances of 1, "ab cd" records a chance before "c", overflows at "d",
    // and so ends the line after "ab" and begins the next at offset 3.
    std::optional<Break> lastChance;
    float pen = 0;
    char32_t previous = 0;
    for (std::string_view rest = text.substr(begin); !rest.empty();) {
        const std::size_t at = text.size() - rest.size();
        const char32_t character = TakeCharacter(rest);
        if (character == U'\n') return {line, at + 1};

        pen += advanceOf(character);
        if (!IsSpace(character)) {
            // Something visible already stands on the line, so breaking here cannot yield an empty
            // line or repeat the same offset.
            if (line.end > begin) {
                if (CanBreakBetween(previous, character)) lastChance = {line, at};
                if (pen > maxWidth) return lastChance.value_or(Break{line, at});
            } else if (pen > maxWidth && at > begin) {
                // The indentation alone fills the line.
                return {line, at};
            }
            // Spaces move the pen but not the end, so trailing ones count neither in the range nor
            // in the width.
            line.end = text.size() - rest.size();
            line.width = pen;
        }
        previous = character;
    }
    return {line, std::nullopt};
}

}  // namespace

void BreakLines(std::string_view text, float maxWidth, const std::function<float(char32_t)>& advanceOf,
                std::vector<TextLine>& lines) {
    lines.clear();
    // An empty text still gives one empty line, and so does the end after a final line feed.
    for (std::optional<std::size_t> begin = 0; begin;) {
        const Break found = FindBreak(text, *begin, maxWidth, advanceOf);
        lines.push_back(found.line);
        begin = found.next;
    }
}

}  // namespace overture::engine
