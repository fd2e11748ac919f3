/*
 * Walks along a line character by character, fetches each glyph from the shared atlas and adds a
 * quad for it. The pen advances in font sizes and is rounded to a fraction of a pixel only to
 * choose a glyph, so rounding errors do not add up along the line.
 */
#include "engine/ui/Typesetter.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/base/Strings.h"
#include "engine/ui/GlyphAtlas.h"

namespace overture::engine {

// right_ and up_ divide by exactSize_, which must therefore stay declared before them. Where the
// size was cut to the atlas's range, they stretch the glyphs to make up for it.
Typesetter::Typesetter(const Placement& placement, Font& font, float fontSize, Color color, QuadList& quads)
    : placement_(placement),
      font_(font),
      quads_(quads),
      style_{.clip = placement.clip},
      color_(Rgba::From(color)),
      exactSize_(std::fmin(std::fmax(fontSize * placement.PixelsPerUnit(), 1), GlyphAtlas::kMaxPixelSize)),
      right_(Vec2(placement.toScreen[0]) * fontSize / exactSize_),
      up_(Vec2(placement.toScreen[1]) * fontSize / exactSize_) {}

void Typesetter::AddLine(std::string_view line, Vec2 start) {
    // The baseline starts on a whole pixel, so that glyph pixels can coincide with the screen's.
    const Vec2 origin = glm::round(placement_.ToScreen(start));
    const auto pixelSize = static_cast<int>(std::lround(exactSize_));
    for (double pen = 0; !line.empty();) {
        const char32_t character = TakeCharacter(line);
        // Splits the pen's position into whole pixels and a remainder that selects the glyph's
        // variant. Were kSubpixels 4, a pen at 10.6 pixels would round to 42 subpixels, which is
        // pixel 10 and variant 2.
        const long subpixels = std::lround(pen * exactSize_ * Font::kSubpixels);
        const long pixels = subpixels / Font::kSubpixels;
        // Advances before the glyph is looked up, so that characters without a picture still take
        // their room. A negative advance counts as 0, which keeps the remainder above from going
        // negative.
        pen += std::fmax(font_.Advance(character), 0);

        const Glyph& glyph =
            GlyphAtlas::Shared().Find(font_, character, pixelSize, subpixels % Font::kSubpixels);
        if (!glyph.page) continue;
        const auto corner = [&](float x, float y) {
            const Vec2 at(x, y), offset = glyph.box.Min() + at * glyph.box.Size();
            return QuadVertex{origin + right_ * (pixels + offset.x) + up_ * offset.y,
                              glyph.uv.Min() + at * glyph.uv.Size(), color_};
        };
        style_.texture = glyph.page;
        quads_.Add(style_, Quad{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
    }
}

}  // namespace overture::engine
