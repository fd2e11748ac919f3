/*
 * Turns a DateTime into its fixed text form and back, with the formatter also serving as the
 * parser's final check.
 */
#include "json/DateTime.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include <fmt/core.h>

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace overture {

std::string DateTime::ToString() const {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", month, day, year, hour, minute, second);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& piece : engine::Split(text, "/ :")) {
        // A piece that is no number counts as 0 and is refused below, since no month or day 0
        // exists.
        numbers.push_back(engine::TryParse<std::uint16_t>(piece).value_or(0));
    }
    if (numbers.size() != 6) return std::nullopt;

    const DateTime moment{numbers[2], numbers[0], numbers[1], numbers[3], numbers[4], numbers[5]};
    const bool inRange = moment.year >= 1 && moment.year <= 9999 && moment.month <= 12 && moment.day <= 31 &&
                         moment.hour < 24 && moment.minute < 60 && moment.second < 60;
    const bool exists = inRange && (std::chrono::year(moment.year) / moment.month / moment.day).ok();
    // Refuses other spellings of a real moment: "1/2/2024" would come back as "01/02/2024".
    return exists && moment.ToString() == text ? std::optional(moment) : std::nullopt;
}

}  // namespace overture
