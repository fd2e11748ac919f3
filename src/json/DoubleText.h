#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace overture {

/// A double in at most 15 significant digits, whatever the locale: "2.5", "3", "1E+15", "1E-05", "NaN".
class DoubleText {
public:
    explicit DoubleText(double value);

    std::string_view View() const { return {characters_.data(), size_}; }

private:
    std::array<char, 32> characters_;
    std::size_t size_ = 0;
};

}  // namespace overture
