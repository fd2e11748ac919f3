/*
 * Turns trimmed text into a flag or number through one set of `Read` overloads that report by
 * error code. `Parse` turns that code into an exception and `TryParse` into an empty result, so
 * both accept the same texts. Numbers go through from_chars, with a second reading for
 * floating-point values it calls out of range.
 */
#include "engine/base/Numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Error.h"
#include "engine/base/Strings.h"

namespace overture::engine {
namespace {

std::errc Read(std::string_view text, bool& flag) {
    flag = EqualsIgnoreCase(text, "true");
    return flag || EqualsIgnoreCase(text, "false") ? std::errc{} : std::errc::invalid_argument;
}

/// from_chars refuses a number that is too close to zero just as one that is too large. That is no fault.
template <std::floating_point T>
std::errc ReadIfTiny(std::string_view text, T& number) {
    static const locale_t plain = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    const double nearest = strtod_l(std::string(text).c_str(), nullptr, plain);
    // Out of range covers both ends: "1e999" comes back as infinity and is refused, while "1e-999"
    // comes back as 0 and is accepted.
    if (std::abs(nearest) >= 1) return std::errc::result_out_of_range;
    number = static_cast<T>(nearest);
    return {};
}

template <class T>
std::errc Read(std::string_view text, T& number) {
    // from_chars takes no plus sign, and no minus sign for an unsigned type.
    const bool negative = std::unsigned_integral<T> && text.starts_with('-');
    // The plus of "+-5" is left in place so that from_chars refuses it; without it the text would
    // read as -5.
    if (negative || (text.starts_with('+') && !text.starts_with("+-"))) text.remove_prefix(1);

    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // Comes before the range check because from_chars passes over every digit even of a number too
    // large: for a std::uint8_t, "300" goes on as out of range, but "300x" is malformed.
    if (end != text.end()) return std::errc::invalid_argument;
    if constexpr (std::floating_point<T>) {
        if (error == std::errc::result_out_of_range) return ReadIfTiny(text, number);
    }
    // For an unsigned type "-0" is 0, while "-5" is a number it cannot hold.
    return error == std::errc{} && negative && number != 0 ? std::errc::result_out_of_range : error;
}

}  // namespace

template <class T>
T Parse(std::string_view text) {
    T value{};
    const std::errc error = Read(Trim(text), value);
    if (error == std::errc{}) return value;
    if (error == std::errc::result_out_of_range) throw OverflowError("the number {} is out of range", text);
    const char* expected = std::same_as<T, bool> ? "true or false"
                           : std::integral<T>    ? "an integer"
                                                 : "a number";
    throw FormatError("\"{}\" is not {}", text, expected);
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
    T value{};
    return Read(Trim(text), value) == std::errc{} ? std::optional(value) : std::nullopt;
}

// The templates are defined only here, so a further type compiles elsewhere but does not link
// until it is listed below.
#define OVERTURE_PARSES(T)                 \
    template T Parse<T>(std::string_view); \
    template std::optional<T> TryParse<T>(std::string_view)

OVERTURE_PARSES(bool);
OVERTURE_PARSES(std::int8_t);
OVERTURE_PARSES(std::uint8_t);
OVERTURE_PARSES(std::int16_t);
OVERTURE_PARSES(std::uint16_t);
OVERTURE_PARSES(std::int32_t);
OVERTURE_PARSES(std::uint32_t);
OVERTURE_PARSES(std::int64_t);
OVERTURE_PARSES(std::uint64_t);
OVERTURE_PARSES(float);
OVERTURE_PARSES(double);

}  // namespace overture::engine
