#pragma once

#include <string_view>

#include "engine/gfx/QuadList.h"
#include "engine/ui/Font.h"
#include "engine/ui/Placement.h"

namespace overture::engine {

/// Turns the lines of one text into quads, whose glyphs are rasterised at the size that they have on the
/// screen and lie on its pixels. Made for one painting; what it is given must outlive it.
class Typesetter {
public:
    Typesetter(const Placement& placement, Font& font, float fontSize, Color color, QuadList& quads);

    /// `start` is the left end of the baseline, in the node's space.
    void AddLine(std::string_view line, Vec2 start);

private:
    const Placement& placement_;
    Font& font_;
    QuadList& quads_;
    QuadStyle style_;
    Rgba color_;
    /// The font size in a glyph's pixels, before it is rounded for the rasteriser.
    float exactSize_;
    /// One of a glyph's pixels on the screen.
    Vec2 right_, up_;
};

}  // namespace overture::engine
