#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "engine/base/Error.h"

namespace overture {

/// The decimal text of an integer, without a string being made for it.
class NumberString {
public:
    explicit NumberString(std::int64_t number) : number_(number) {
        length_ = static_cast<int>(std::to_chars(text_.begin(), text_.end(), number).ptr - text_.begin());
    }

    std::int64_t Number() const { return number_; }
    /// With the sign.
    int Length() const { return length_; }
    std::string_view Text() const { return {text_.data(), static_cast<std::size_t>(length_)}; }

    /// Counted from the right: 0 is the units digit. Throws `OutOfRangeError`.
    char operator[](int index) const {
        if (index < 0 || index >= length_) throw OutOfRangeError("[NumberString] {} => {}", index, length_);
        return text_[length_ - 1 - index];
    }

private:
    std::int64_t number_;
    std::array<char, 20> text_;
    int length_;
};

}  // namespace overture
