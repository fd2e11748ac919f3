#include "engine/media/Images.h"

#include <cstring>
#include <limits>
#include <memory>

#include <SDL_image.h>

#include "engine/base/Error.h"

namespace overture::engine {

namespace {

using Surface =
    std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

/// A stream that appends whatever is written to it.
SDL_RWops AppendingTo(Bytes& bytes) {
    SDL_RWops stream{};
    stream.hidden.unknown.data1 = &bytes;
    stream.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        auto& target = *static_cast<Bytes*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const std::uint8_t*>(data);
        target.insert(target.end(), first, first + size * count);
        return count;
    };
    return stream;
}

}  // namespace

Bitmap DecodeImage(ByteView file) {
    if (file.empty() || file.size() > std::numeric_limits<int>::max()) {
        throw FormatError("not an image: it has {} bytes", file.size());
    }
    Surface image(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), /*freesrc=*/1));
    if (image && image->format->format != SDL_PIXELFORMAT_RGBA32) {
        image.reset(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!image) throw FormatError("not an image: {}", SDL_GetError());
    if (image->w <= 0 || image->h <= 0) throw FormatError("not an image: it has no pixels");

    // Rows of four-byte pixels are never padded.
    Bitmap picture(image->w, image->h);
    std::memcpy(picture.Pixels().data(), image->pixels, picture.Pixels().size_bytes());
    return picture;
}

Bytes EncodePng(const Bitmap& picture) {
    if (picture.Pixels().empty()) throw ArgumentError("cannot encode a picture without pixels");
    const Surface view(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(picture.Pixels().data()), picture.Width(), picture.Height(), 32,
        picture.Width() * static_cast<int>(sizeof(Rgba)), SDL_PIXELFORMAT_RGBA32));
    Bytes file;
    SDL_RWops stream = AppendingTo(file);
    if (!view || IMG_SavePNG_RW(view.get(), &stream, /*freedst=*/0) != 0) {
        throw IoError("cannot encode a picture: {}", SDL_GetError());
    }
    return file;
}

}  // namespace overture::engine
