/*
 * Reads a decimal number into plain digits, and compares and converts that text. TryParse gathers
 * the digits without their point, works out where the point belongs once the exponent is applied,
 * and writes the digits out again around it. Parse turns its empty result into an exception.
 */
#include "json/Decimal.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"

namespace overture {
namespace {

constexpr std::int64_t kMostWholeDigits = 29;
constexpr std::int64_t kMostDecimals = 28;

std::string_view TakeDigits(std::string_view& text) {
    const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
    text.remove_prefix(digits.size());
    return digits;
}

bool Take(std::string_view& text, char character) {
    if (!text.starts_with(character)) return false;
    text.remove_prefix(1);
    return true;
}

std::string_view WithoutTrailingZeros(std::string_view text) {
    // Without a point the zeros carry value: "100" must not become "1".
    if (text.find('.') == std::string_view::npos) return text;
    text = text.substr(0, text.find_last_not_of('0') + 1);
    return text.ends_with('.') ? text.substr(0, text.size() - 1) : text;
}

}  // namespace

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    std::string_view rest = text;
    const bool negative = Take(rest, '-');
    if (!negative) Take(rest, '+');
    std::string digits(TakeDigits(rest));
    const std::string_view fraction = Take(rest, '.') ? TakeDigits(rest) : "";
    digits += fraction;
    std::optional<std::int32_t> exponent = 0;
    if (!rest.empty()) {
        exponent = Take(rest, 'e') || Take(rest, 'E') ? engine::TryParse<std::int32_t>(rest) : std::nullopt;
    }
    if (digits.empty() || !exponent) return std::nullopt;

    // This leaves nothing of a zero, so "0e100" has no whole digits and is not too large.
    digits.erase(0, digits.find_first_not_of('0'));
    const std::int64_t decimals = std::ssize(fraction) - *exponent;
    // For "1.5e3" the digits are "15" and decimals is 1 - 3 = -2, which makes four whole digits:
    // "1500".
    const std::int64_t wholeDigits = digits.empty() ? 0 : std::ssize(digits) - decimals;
    if (wholeDigits > kMostWholeDigits) throw OverflowError("'{}' is too large for a decimal", text);

    const auto digitAt = [&](std::int64_t place) {
        const std::int64_t index = wholeDigits + place;
        return index >= 0 && index < std::ssize(digits) ? digits[index] : '0';
    };
    Decimal result;
    result.text_.clear();
    for (auto place = -std::max<std::int64_t>(wholeDigits, 1); place < 0; ++place)
        result.text_ += digitAt(place);
    if (decimals > 0) result.text_ += '.';
    for (std::int64_t place = 0; place < std::min(decimals, kMostDecimals); ++place)
        result.text_ += digitAt(place);
    // The sign comes last, so that a number whose kept digits are all zero, such as "-1e-30", gets
    // none.
    if (negative && WithoutTrailingZeros(result.text_) != "0") result.text_.insert(0, 1, '-');
    return result;
}

Decimal Decimal::Parse(std::string_view text) {
    auto decimal = TryParse(text);
    if (!decimal) throw FormatError("'{}' is not a decimal", text);
    return std::move(*decimal);
}

double Decimal::ToDouble() const {
    return engine::Parse<double>(text_);
}

bool Decimal::operator==(const Decimal& other) const {
    // Comparing texts is enough, as TryParse writes neither needless leading zeros nor a negative
    // zero.
    return WithoutTrailingZeros(text_) == WithoutTrailingZeros(other.text_);
}

}  // namespace overture
