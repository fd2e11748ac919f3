/*
 * Checks that any bytes are refused with a `FormatError` or give a picture whose sides are from 1
 * to `Texture::MaxSide()`, both included.
 */
#include <cstdlib>

#include "engine/base/Error.h"
#include "engine/gfx/Texture.h"
#include "engine/media/Images.h"

using namespace overture;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::Bitmap picture = engine::DecodeImage(ByteView(data, size));
        const int side = Texture::MaxSide();
        if (picture.Width() < 1 || picture.Height() < 1 || picture.Width() > side ||
            picture.Height() > side) {
            std::abort();
        }
    } catch (const FormatError&) {
    }
    return 0;
}
