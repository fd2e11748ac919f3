/*
 * Compares pixels and pictures by their largest difference in one colour channel, and prints
 * pixels readably when a check fails. Both the matchers and LargestDifference rest on Difference,
 * which leaves alpha out.
 */
#include "support/Pixels.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Error.h"

namespace overture::engine {

// Has to be in the namespace of Rgba, where GoogleTest finds it by argument lookup. Opaque orange
// prints as #FF8000FF.
void PrintTo(const Rgba& pixel, std::ostream* out) {
    *out << fmt::format("#{:02X}{:02X}{:02X}{:02X}", pixel.r, pixel.g, pixel.b, pixel.a);
}

}  // namespace overture::engine

namespace overture::test {
namespace {

using engine::Rgba;

int Difference(Rgba a, Rgba b) {
    // The channels widen to int before the subtraction, so 0 - 255 is -255 and not a wrapped byte.
    // Reds of 10 and 13 with greens of 20 and 18 give 3.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

MATCHER_P2(IsWithin, tolerance, expected, "") {
    return Difference(arg, expected) <= tolerance;
}

}  // namespace

engine::ApplicationOptions Headless(int width, int height) {
    return {.display = {.mode = engine::DisplayMode::Headless, .width = width, .height = height}};
}

::testing::Matcher<Rgba> IsNear(Rgba expected, int tolerance) {
    return IsWithin(tolerance, expected);
}

::testing::Matcher<Rgba> IsNear(std::uint32_t hex, int tolerance) {
    return IsNear(Rgb(hex), tolerance);
}

int LargestDifference(const engine::Bitmap& a, const engine::Bitmap& b) {
    // The loop indexes both pictures by the size of the first, so unequal sizes must stop here.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        throw ArgumentError("the pictures differ in size");
    int largest = 0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
        largest = std::max(largest, Difference(a.Pixels()[i], b.Pixels()[i]));
    }
    return largest;
}

engine::DeviceCounters DeviceWork() {
    return engine::Device::Get().Counters();
}

}  // namespace overture::test
