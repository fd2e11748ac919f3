#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace overture::engine {

/// A stretch of a text's bytes, without the spaces and the line break that end it.
struct TextLine {
    std::size_t begin = 0, end = 0;
    float width = 0;
};

/// Replaces `lines` with those of the text: at least one, and each no wider than `maxWidth` unless it is a
/// single character.
///
/// A line ends at a line feed; else after a space or a hyphen, or between two characters of which one is
/// Chinese or Japanese, but not before closing or after opening punctuation; else wherever it is full.
void BreakLines(std::string_view text, float maxWidth, const std::function<float(char32_t)>& advanceOf,
                std::vector<TextLine>& lines);

}  // namespace overture::engine
