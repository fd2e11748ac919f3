#pragma once

#include <optional>
#include <string_view>

// Numbers and flags from text, independent of any locale. T is bool, float, double or an integer type.
// White space may stand around the text and a sign before a number; a flag is "true" or "false" in any case.

namespace overture::engine {

/// Throws `FormatError` for a text that is no T, and `OverflowError` for a number that T cannot hold.
template <class T>
T Parse(std::string_view text);

/// Empty where `Parse` would throw.
template <class T>
std::optional<T> TryParse(std::string_view text);

}  // namespace overture::engine
