#pragma once

#include "engine/gfx/Bitmap.h"

namespace overture::engine {

/// What the player sees. Its size is known with or without a graphics device. Main thread only.
class Screen {
public:
    /// In pixels, and at least 1.
    static int Width();
    static int Height();
    static Vec2 Size() { return {Width(), Height()}; }
    /// For the application, which follows the window. To change the size, call `Application::Resize`.
    static void SetSize(int width, int height);

    /// Whether the display is kept from going to sleep while the game runs. At first it is not.
    static bool IsKeptAwake();
    static void KeepAwake(bool awake);

    /// Clears colour and depth, now. Does nothing without a device.
    static void Clear(Color color);

    /// The picture of the last frame, opaque. Slow: it waits for the device.
    /// Throws `InvalidOperationError` without a device.
    static Bitmap Capture();
};

}  // namespace overture::engine

namespace overture {
using engine::Screen;
}
