/*
 * Stores a picture as one unpadded run of pixels. Both ways to make a picture of a given size lead
 * to the private constructor, which holds the size check, while rows, single pixels and pasting
 * rely on one index calculation that rejects coordinates outside.
 */
#include "engine/gfx/Bitmap.h"

#include <algorithm>

#include "engine/base/Error.h"

namespace overture::engine {

Rgba Rgba::From(Color color) {
    // Written so that not-a-number gives 0.
    const auto channel = [](float value) {
        // Adding 0.5 before the cut rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and anything
        // above 1 gives 255.5, cut to 255.
        return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Bitmap::Bitmap(int width, int height, Rgba fill) : Bitmap(Size{width, height}) {
    std::ranges::fill(pixels_, fill);
}

Bitmap Bitmap::ForOverwrite(int width, int height) {
    return Bitmap(Size{width, height});
}

Bitmap::Bitmap(Size size) : width_(size.width), height_(size.height) {
    if (width_ < 0 || height_ < 0) throw ArgumentError("a picture cannot be {} x {} pixels", width_, height_);
    // New pixels stay unwritten because of the allocator, so a constructor that promises a fill
    // must write them itself.
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
}

void Bitmap::Paste(int x, int y, const Bitmap& part) {
    // A part with rows but no columns would otherwise make `Row` throw below.
    if (part.pixels_.empty()) return;
    // Subtracting keeps the test from overflowing, as x + part.width_ could.
    if (x < 0 || y < 0 || part.width_ > width_ - x || part.height_ > height_ - y) {
        throw OutOfRangeError("{} x {} pixels at ({}, {}) do not fit into a picture of {} x {}", part.width_,
                              part.height_, x, y, width_, height_);
    }
    for (int row = 0; row < part.height_; ++row) std::ranges::copy(part.Row(row), &At(x, y + row));
}

std::size_t Bitmap::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw OutOfRangeError("({}, {}) is outside a picture of {} x {}", x, y, width_, height_);
    }
    return static_cast<std::size_t>(y) * width_ + x;
}

}  // namespace overture::engine
