#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace overture {

/// A date and a time of day, without a zone. By default the first moment of the year 1.
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    /// "MM/DD/YYYY hh:mm:ss", on the 24-hour clock.
    std::string ToString() const;
    /// Reads that form. Empty for any other text, and for a moment that does not exist.
    static std::optional<DateTime> TryParse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace overture
