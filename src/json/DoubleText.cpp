#include "json/DoubleText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace overture {
namespace {

constexpr int kDigits = 15;
/// Above this, 15 digits may round up to a number that no double holds and no reader would take.
constexpr double kLargestRounded = 1.79769313486231e308;

char* Format(double value, char* begin, char* end) {
    if (!std::isfinite(value)) {
        const std::string_view word = std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
        return std::ranges::copy(word, begin).out;
    }

    const double magnitude = std::abs(value);
    if (magnitude >= 1e-4 && magnitude < 1e15) {
        // The shortest exact form is much cheaper to find than a rounded one, and the same where it fits.
        char* last = std::to_chars(begin, end, value, std::chars_format::fixed).ptr;
        if (last - begin <= kDigits) return last;
    }
    const int digits = magnitude > kLargestRounded ? 17 : kDigits;
    char* last = std::to_chars(begin, end, value, std::chars_format::general, digits).ptr;
    std::replace(begin, last, 'e', 'E');
    return last;
}

}  // namespace

DoubleText::DoubleText(double value) {
    size_ = Format(value, characters_.data(), characters_.data() + characters_.size()) - characters_.data();
}

}  // namespace overture
