#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace overture {

/// A decimal number that passes through JSON digit for digit, as a price must: "12.50" stays "12.50".
/// It has up to 29 digits before the point and 28 after it; further decimals are dropped.
class Decimal {
public:
    Decimal() = default;

    /// Takes a sign, digits with or without a point, and an exponent. Empty for any other text.
    /// Throws `OverflowError` for a number that is too large.
    static std::optional<Decimal> TryParse(std::string_view text);
    /// Throws `FormatError` where `TryParse` is empty.
    static Decimal Parse(std::string_view text);

    /// Plain digits, never an exponent.
    const std::string& ToString() const { return text_; }
    double ToDouble() const;

    /// Trailing zeros make no difference.
    bool operator==(const Decimal& other) const;

private:
    std::string text_ = "0";
};

}  // namespace overture
