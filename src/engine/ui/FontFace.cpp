#include "engine/ui/FontFace.h"

#include <algorithm>
#include <climits>

#include <SDL_ttf.h>

#include "engine/base/Error.h"

namespace overture::engine {

namespace {

/// At this resolution a point is a pixel.
constexpr unsigned kDotsPerInch = 72;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

TTF_Font* Handle(const auto& font) {
    return static_cast<TTF_Font*>(font.get());
}

int FloorDivide(int value, int divisor) {
    return (value >= 0 ? value : value - divisor + 1) / divisor;
}

/// A byte a pixel, top row first; nothing outside the surface.
int CoverageAt(const SDL_Surface& surface, int x, int y) {
    if (x < 0 || x >= surface.w) return 0;
    return static_cast<const std::uint8_t*>(surface.pixels)[y * surface.pitch + x];
}

/// The library pads a glyph to its advance and to the line's height.
SDL_Rect InkOf(const SDL_Surface& surface) {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (CoverageAt(surface, x, y) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = y;
        }
    }
    return right < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

/// Averages each run of subpixels into a pixel. The pen's pixel begins at column `penX` of the surface.
GlyphImage Narrow(const SDL_Surface& surface, int penX, int baselineY) {
    const SDL_Rect ink = InkOf(surface);
    if (ink.w == 0) return {};
    const int left = FloorDivide(ink.x - penX, Font::kSubpixels);
    const int right = FloorDivide(ink.x + ink.w - 1 - penX, Font::kSubpixels);

    GlyphImage image{Bitmap(right - left + 1, ink.h), left, baselineY - (ink.y + ink.h)};
    for (int y = ink.y; y < ink.y + ink.h; ++y) {
        // The surface's rows run downwards.
        auto pixel = image.pixels.Row(ink.y + ink.h - 1 - y).begin();
        for (int x = left; x <= right; ++x) {
            int sum = 0;
            for (int i = 0; i < Font::kSubpixels; ++i)
                sum += CoverageAt(surface, penX + x * Font::kSubpixels + i, y);
            *pixel++ = {255, 255, 255, static_cast<std::uint8_t>(sum / Font::kSubpixels)};
        }
    }
    return image;
}

}  // namespace

FontFace::FontFace(ByteView file, int pixelSize, Use use) {
    // The library counts its users: each open face is one.
    if (TTF_Init() != 0) throw Error("cannot start the font library: {}", TTF_GetError());
    font_.reset(TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, pixelSize));
    if (!font_) {
        TTF_Quit();
        throw FormatError("not a font: {}", TTF_GetError());
    }
    // Light hinting sharpens the horizontal strokes and leaves the widths alone.
    TTF_SetFontHinting(Handle(font_), use == Use::Drawing ? TTF_HINTING_LIGHT : TTF_HINTING_NONE);
}

void FontFace::Close::operator()(void* font) const {
    TTF_CloseFont(static_cast<TTF_Font*>(font));
    TTF_Quit();
}

bool FontFace::Has(char32_t character) const {
    return TTF_GlyphIsProvided32(Handle(font_), character) != 0;
}

int FontFace::Ascent() const {
    return TTF_FontAscent(Handle(font_));
}

int FontFace::Height() const {
    return TTF_FontHeight(Handle(font_));
}

int FontFace::Advance(char32_t character) const {
    int advance = 0;
    TTF_GlyphMetrics32(Handle(font_), character, nullptr, nullptr, nullptr, nullptr, &advance);
    return advance;
}

GlyphImage FontFace::Rasterise(char32_t character, int pixelSize, int subpixel) {
    TTF_Font* font = Handle(font_);
    // The library draws only at whole pixels, so it is given pixels that are as narrow as our subpixels.
    if (drawingSize_ != pixelSize) {
        drawingSize_ = TTF_SetFontSizeDPI(font, pixelSize, kDotsPerInch * Font::kSubpixels, kDotsPerInch) == 0
                           ? pixelSize
                           : 0;
    }
    int left = 0, top = 0;
    if (drawingSize_ == 0 || TTF_GlyphMetrics32(font, character, &left, nullptr, nullptr, &top, nullptr) != 0)
        return {};
    const Surface surface(TTF_RenderGlyph32_Shaded(font, character, {255, 255, 255, 255}, {0, 0, 0, 255}),
                          SDL_FreeSurface);
    if (!surface) return {};
    // The surface grows by whatever reaches left of the pen or above the line.
    return Narrow(*surface, std::max(-left, 0) - subpixel, std::max(top, Ascent()));
}

}  // namespace overture::engine
