#include "engine/gfx/Screen.h"

#include <algorithm>

#include "engine/gfx/Pipeline.h"
#include "engine/gfx/device/Device.h"

namespace overture::engine {
namespace {

int screenWidth = 1, screenHeight = 1;
bool keptAwake = false;

}  // namespace

int Screen::Width() {
    return screenWidth;
}

int Screen::Height() {
    return screenHeight;
}

void Screen::SetSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

bool Screen::IsKeptAwake() {
    return keptAwake;
}

void Screen::KeepAwake(bool awake) {
    keptAwake = awake;
}

void Screen::Clear(Color color) {
    if (Device* device = Device::Current()) device->Clear(device->ScreenSurface(), color);
}

Bitmap Screen::Capture() {
    Device& device = Device::Get();
    // What a window has presented is gone. Drawing it again here is cheaper than a copy in every frame.
    if (device.HasWindow()) Pipeline::DrawFrame();
    Bitmap picture = device.Read(device.ScreenSurface());
    for (Rgba& pixel : picture.Pixels()) pixel.a = 255;
    return picture;
}

}  // namespace overture::engine
