#pragma once

#include <cstdint>
#include <ostream>

#include <gmock/gmock.h>

#include "engine/app/Application.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/device/Device.h"

namespace overture::engine {

void PrintTo(const Rgba& pixel, std::ostream* out);

}  // namespace overture::engine

namespace overture::test {

/// Options for a game that really draws: `TestGame game(Headless(64, 96));`
engine::ApplicationOptions Headless(int width = 540, int height = 960);

/// An opaque pixel from 0xRRGGBB.
constexpr engine::Rgba Rgb(std::uint32_t hex) {
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
            static_cast<std::uint8_t>(hex), 255};
}

/// Matches a pixel whose red, green and blue are each within the tolerance:
/// `EXPECT_THAT(Screen::Capture().At(4, 8), IsNear(0xFF0000));`
::testing::Matcher<engine::Rgba> IsNear(engine::Rgba expected, int tolerance = 2);
::testing::Matcher<engine::Rgba> IsNear(std::uint32_t hex, int tolerance = 2);

/// The largest difference in red, green or blue between two pictures of one size.
int LargestDifference(const engine::Bitmap& a, const engine::Bitmap& b);

/// What the device has done so far.
engine::DeviceCounters DeviceWork();

}  // namespace overture::test
