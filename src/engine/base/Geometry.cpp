/*
 * Grows and intersects boxes component by component, and parses hexadecimal colours into channels
 * from 0 to 1.
 */
#include "engine/base/Geometry.h"

#include <charconv>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "engine/base/Error.h"

namespace overture::engine {

void Bounds::Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
}

Color Color::Parse(std::string_view text) {
    std::uint32_t bits = 0;
    // Parsing must reach the end, which rejects a stray character. Eight digits just fill 32 bits.
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9) ||
        std::from_chars(text.begin() + 1, text.end(), bits, 16).ptr != text.end()) {
        throw FormatError("\"{}\" is not a colour of the form #RRGGBB or #RRGGBBAA", text);
    }
    // Without an opacity the colour is opaque: "#FF8000" becomes 0xFF8000FF, so red is 1 and green
    // 128/255.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace overture::engine
