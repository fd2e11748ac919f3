/*
 * Scans the format once from left to right, copying plain characters and handing what stands
 * between two braces to a helper. The helper answers nothing for a malformed placeholder, and the
 * scan turns that into the one `FormatError`.
 */
#include "core/CompositeFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace overture {
namespace {

/// What "INDEX[,WIDTH][:STYLE]" stands for, or nothing if it is not that.
std::optional<std::string> Fill(std::string_view placeholder, const std::vector<std::string>& arguments) {
    const bool beginsWithDigit = placeholder.find_first_of("0123456789") == 0;
    // In "{0:{1}}" the first closing brace ends the placeholder "0:{1", which is refused here for
    // its inner brace.
    if (!beginsWithDigit || placeholder.find('{') != std::string_view::npos) return std::nullopt;

    const auto numbers = engine::Split(placeholder.substr(0, placeholder.find(':')), ",");
    const auto index = engine::TryParse<std::uint32_t>(numbers[0]);
    const auto width = engine::TryParse<std::int16_t>(numbers.size() > 1 ? numbers[1] : "0");
    if (numbers.size() > 2 || !index || !width || *index >= arguments.size()) return std::nullopt;

    const std::string& argument = arguments[*index];
    const std::size_t length = engine::Utf16Length(argument);
    // Taking the larger of width and length keeps the unsigned subtraction from wrapping: width 2
    // for five units gives no spaces, and width -8 for "abc" gives five, placed after it.
    const std::string spaces(std::max<std::size_t>(std::abs(*width), length) - length, ' ');
    return *width < 0 ? argument + spaces : spaces + argument;
}

}  // namespace

std::string CompositeFormat(std::string_view format, const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::string_view rest = format.substr(i);
        // Doubled braces must be tested first, so that "{{0}}" comes out as "{0}" and is not
        // filled in.
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += format[++i];
        } else if (rest[0] != '{' && rest[0] != '}') {
            text += rest[0];
        } else {
            const std::size_t close = rest.find('}');
            const bool isClosed = close != 0 && close != std::string_view::npos;
            const auto filled = isClosed ? Fill(rest.substr(1, close - 1), arguments) : std::nullopt;
            if (!filled) throw FormatError("\"{}\" is no format for {} arguments", format, arguments.size());
            text += *filled;
            // Stops on the closing brace, which the loop's own increment then passes.
            i += close;
        }
    }
    return text;
}

}  // namespace overture
