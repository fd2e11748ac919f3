#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace overture {

/// Fills in a text that translators write. "{0}" is the first argument, "{0,8}" and "{0,-8}" fill it with
/// spaces on the left or the right, a ":style" before the closing brace is ignored, and "{{" and "}}" are
/// braces. Throws `FormatError` for any other brace, and for an argument beyond the list.
std::string CompositeFormat(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace overture
