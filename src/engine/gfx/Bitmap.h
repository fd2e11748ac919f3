#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace overture::engine {

/// One pixel: red, green, blue and opacity in this order in memory, not premultiplied.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    /// Clamps and rounds.
    static Rgba From(Color color);

    bool operator==(const Rgba&) const = default;
};

/// A picture in memory. A plain value, for any thread.
///
/// Coordinates count from the lower left corner, as everywhere. In memory the bottom row comes first and
/// the rows are not padded, which is how the graphics device takes and gives pixels.
class Bitmap {
public:
    Bitmap() = default;
    /// Throws `ArgumentError` for a negative size.
    Bitmap(int width, int height, Rgba fill = {});

    /// One whose pixels hold whatever the memory held, for a decoder or a device that writes every one of
    /// them before anything reads them. Throws `ArgumentError` for a negative size.
    static Bitmap ForOverwrite(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// All pixels, in the order of memory.
    std::span<Rgba> Pixels() { return pixels_; }
    std::span<const Rgba> Pixels() const { return pixels_; }

    /// These throw `OutOfRangeError`.
    std::span<Rgba> Row(int y) { return Pixels().subspan(IndexOf(0, y), width_); }
    std::span<const Rgba> Row(int y) const { return Pixels().subspan(IndexOf(0, y), width_); }
    Rgba& At(int x, int y) { return pixels_[IndexOf(x, y)]; }
    const Rgba& At(int x, int y) const { return pixels_[IndexOf(x, y)]; }

    /// Overwrites a part, whose lower left corner is at (x, y). Throws `OutOfRangeError` unless it fits.
    void Paste(int x, int y, const Bitmap& part);

    bool operator==(const Bitmap&) const = default;

private:
    /// Makes room without writing to it, unless a value is given.
    template <class T>
    struct RoomAllocator : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = RoomAllocator<U>;
        };
        template <class U>
        void construct(U*) {}
        template <class U, class... Arguments>
        void construct(U* place, Arguments&&... arguments) {
            std::construct_at(place, std::forward<Arguments>(arguments)...);
        }
    };

    struct Size {
        int width, height;
    };
    explicit Bitmap(Size size);

    std::size_t IndexOf(int x, int y) const;

    int width_ = 0, height_ = 0;
    std::vector<Rgba, RoomAllocator<Rgba>> pixels_;
};

}  // namespace overture::engine
