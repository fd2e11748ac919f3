#pragma once

#include "engine/base/Bytes.h"
#include "engine/gfx/Bitmap.h"

// Image files. Neither direction needs a graphics device. Main thread only.

namespace overture::engine {

/// Reads PNG and JPEG, each with its own decoder, into RGBA, a JPEG of print inks (CMYK or YCCK) too. Throws
/// `FormatError` for any other file, for a damaged one (cut short, or with data that do not decode),
/// and for a picture with a side longer than `Texture::MaxSide()`, which is refused from its header before
/// any memory is taken for its pixels. What a file costs is bounded by its picture: a JPEG of more scans than
/// any encoder writes is refused before it is decoded, and a PNG is read no further than its last row,
/// without its texts, colour profiles and other extras.
Bitmap DecodeImage(ByteView file);

/// Throws `ArgumentError` for a picture without pixels.
Bytes EncodePng(const Bitmap& picture);

}  // namespace overture::engine
