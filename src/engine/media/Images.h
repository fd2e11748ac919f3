#pragma once

#include "engine/base/Bytes.h"
#include "engine/gfx/Bitmap.h"

// Image files. Neither direction needs a graphics device. Main thread only.

namespace overture::engine {

/// Reads PNG, JPEG and the other formats that SDL_image knows. Throws `FormatError` for anything else.
Bitmap DecodeImage(ByteView file);

/// Throws `ArgumentError` for a picture without pixels.
Bytes EncodePng(const Bitmap& picture);

}  // namespace overture::engine
