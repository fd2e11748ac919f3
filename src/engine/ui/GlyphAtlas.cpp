/*
 * Packs rasterised glyphs into square pages, row upon row, and remembers each under a key of font,
 * character, size and subpixel. A miss in Find goes through Store, which opens a new page when the
 * current one has no room. Every page starts with a white spot.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace overture::engine {

namespace {

constexpr int kPageSize = 512;
constexpr int kMaxPages = 32;
/// Keeps the filter from reading a neighbour.
constexpr int kGap = 1;
constexpr int kWhiteSize = 4;

/// A character has 21 bits.
std::uint64_t KeyOf(const Font& font, char32_t character, int pixelSize, int subpixel) {
    // The subpixel takes bits 0 and 1, the size bits 2 to 9, the character bits 10 to 30, and the
    // font starts at bit 32. Character 65 at size 20 and subpixel 1 gives 66641 in the low half.
    static_assert(Font::kSubpixels <= 4 && GlyphAtlas::kMaxPixelSize < 256);
    return static_cast<std::uint64_t>(font.InstanceId()) << 32 | character << 10 | pixelSize << 2 | subpixel;
}

Rect UvOf(const Rect& pixels) {
    return {pixels.x / kPageSize, pixels.y / kPageSize, pixels.width / kPageSize, pixels.height / kPageSize};
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

const Glyph& GlyphAtlas::Find(Font& font, char32_t character, int pixelSize, int subpixel) {
    const std::uint64_t key = KeyOf(font, character, pixelSize, subpixel);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    ++rasterisedCount_;
    // Store comes before the insertion because it may clear the map. Glyphs without a mark are
    // remembered too.
    Glyph glyph = Store(font.Rasterise(character, pixelSize, subpixel));
    return glyphs_.emplace(key, std::move(glyph)).first->second;
}

const Glyph& GlyphAtlas::White() {
    if (!white_.page) AddPage();
    return white_;
}

Glyph GlyphAtlas::Store(const GlyphImage& image) {
    const int width = image.pixels.Width(), height = image.pixels.Height();
    // The limit is 507, so whatever passes fits on a fresh page beside the white spot: 5 + 507 =
    // 512. Anything larger gets no page, like a character without a mark.
    if (width == 0 || std::max(width, height) > kPageSize - kWhiteSize - kGap) return {};

    if (x_ + width > kPageSize) x_ = 0, rowBottom_ = rowTop_;
    if (!white_.page || rowBottom_ + height > kPageSize) AddPage();
    const int x = x_, y = rowBottom_;
    white_.page->SetPixels(x, y, image.pixels);
    x_ += width + kGap;
    rowTop_ = std::max(rowTop_, y + height + kGap);

    const auto boxAt = [size = Vec2(width, height)](Vec2 min) { return Rect{min.x, min.y, size.x, size.y}; };
    return {white_.page, UvOf(boxAt({x, y})), boxAt({image.left, image.bottom})};
}

void GlyphAtlas::AddPage() {
    if (pageCount_ == kMaxPages) {
        glyphs_.clear();
        pageCount_ = 0;
    }
    ++pageCount_;

    // White even where it is clear, or the filter would darken the edge of a turned glyph.
    Bitmap pixels(kPageSize, kPageSize, {255, 255, 255, 0});
    pixels.Paste(0, 0, Bitmap(kWhiteSize, kWhiteSize, {255, 255, 255, 255}));
    // A box of no size at the spot's middle, so filtering there reads only white.
    white_ = {std::make_shared<Texture>(std::move(pixels)),
              UvOf({kWhiteSize / 2.0f, kWhiteSize / 2.0f, 0, 0})};
    x_ = rowTop_ = kWhiteSize + kGap;
    rowBottom_ = 0;
}

}  // namespace overture::engine
