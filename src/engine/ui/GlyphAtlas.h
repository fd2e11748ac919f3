#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gfx/Texture.h"
#include "engine/ui/Font.h"

namespace overture::engine {

/// Where a character's picture is.
struct Glyph {
    /// Null for a character that leaves no mark.
    std::shared_ptr<Texture> page;
    Rect uv;
    /// In pixels from the pen.
    Rect box;
};

/// Rasterises each glyph once, into a few large textures. When they are all full it starts anew; quads that
/// are waiting to be drawn keep the old ones alive. Main thread only.
class GlyphAtlas {
public:
    /// Larger text is stretched from this size.
    static constexpr int kMaxPixelSize = 255;

    static GlyphAtlas& Shared();

    /// Valid until the next call.
    const Glyph& Find(Font& font, char32_t character, int pixelSize, int subpixel);
    /// A plain white spot on the page that is being filled.
    const Glyph& White();

    /// How many glyphs have been rasterised so far.
    std::size_t RasterisedCount() const { return rasterisedCount_; }

private:
    Glyph Store(const GlyphImage& image);
    void AddPage();

    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    Glyph white_;
    int pageCount_ = 0;
    /// A page is filled in rows, from the lower left.
    int x_ = 0, rowBottom_ = 0, rowTop_ = 0;
    std::size_t rasterisedCount_ = 0;
};

}  // namespace overture::engine
