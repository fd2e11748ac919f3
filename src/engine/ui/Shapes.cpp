/*
 * Turns pictures, bordered sprites and rounded rectangles into quads on a list. Callers give areas
 * in the node's space, and the vertices are converted to the screen's here. Sprites are cut into
 * nine pictures, while a shape with a fading edge is built from outlines: one is filled, and rings
 * around it fade to nothing. Whatever the placement does not show is dropped before a quad is
 * made.
 */
#include "engine/ui/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "engine/ui/GlyphAtlas.h"

namespace overture::engine {

namespace {

/// A sprite of so many pixels per unit shows one pixel in each unit of the canvas.
constexpr float kPlainPixelsPerUnit = 100;
// Also sets the size of Outline's array, so no outline may be made with more steps than this.
constexpr int kMaxCornerSteps = 24;
/// A soft edge is this many straight ramps, which the eye takes for a smooth one.
constexpr int kSoftBands = 6;

/// The edge of a rounded rectangle, anticlockwise, in the screen's pixels.
class Outline {
public:
    /// The corners are arcs round those of `core`.
    Outline(const Placement& placement, const Rect& core, float radius, int cornerSteps) {
        // Top right, top left, bottom left, bottom right: each centre's index is the number of
        // quarter turns at which its arc starts.
        const std::array<Vec2, 4> centers{core.Max(), Vec2(core.x, core.Max().y), core.Min(),
                                          Vec2(core.Max().x, core.y)};
        for (int corner = 0; corner < 4; ++corner) {
            // Both ends of the arc are included, so a corner has one point more than it has steps.
            // The straight sides arise between the last point of one corner and the first of the
            // next.
            for (int step = 0; step <= cornerSteps; ++step) {
                const float angle =
                    (corner + static_cast<float>(step) / cornerSteps) * std::numbers::pi_v<float> / 2;
                points_[count_++] =
                    placement.ToScreen(centers[corner] + radius * Vec2(std::cos(angle), std::sin(angle)));
            }
        }
    }

    int Count() const { return count_; }
    // Wraps round, so that the edge from the last point back to the first needs no special case.
    Vec2 operator[](int index) const { return points_[index % count_]; }

private:
    std::array<Vec2, 4 * (kMaxCornerSteps + 1)> points_;
    int count_ = 0;
};

// A negative margin shrinks the rectangle.
Rect Grown(const Rect& rect, float margin) {
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

/// Where the three slices begin and end along one axis. Borders that do not fit shrink together.
std::array<float, 4> SliceEdges(float begin, float length, float firstBorder, float lastBorder) {
    // Borders of 30 and 10 in a length of 20 shrink by half, which puts the edges at 0, 15, 15 and
    // 20 and leaves the middle slice empty.
    const float borders = firstBorder + lastBorder;
    const float shrink = borders > length ? length / borders : 1;
    return {begin, begin + firstBorder * shrink, begin + length - lastBorder * shrink, begin + length};
}

}  // namespace

void AddPicture(const Placement& placement, const std::shared_ptr<Texture>& texture, const Rect& area,
                const Rect& uv, Color color, QuadList& quads, const std::shared_ptr<Material>& material) {
    if (area.width <= 0 || area.height <= 0 || !placement.Shows(area)) return;
    const auto corner = [&, rgba = Rgba::From(color)](float x, float y) {
        const Vec2 at(x, y);
        return QuadVertex{placement.ToScreen(area.Min() + at * area.Size()), uv.Min() + at * uv.Size(), rgba};
    };
    quads.Add({.texture = texture, .material = material, .clip = placement.clip},
              Quad{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

void AddNineSlices(const Placement& placement, const Sprite& sprite, Color color, QuadList& quads) {
    const SpriteBorder& border = sprite.Border();
    const Rect &rect = placement.rect, uv = sprite.Uv();
    // Converts the border's pixels to units: at 200 pixels per unit a border of 10 pixels is 5
    // units wide.
    const float unit = kPlainPixelsPerUnit / sprite.PixelsPerUnit();
    const Vec2 texel = 1.0f / sprite.GetTexture()->Size();

    const auto xs = SliceEdges(rect.x, rect.width, border.left * unit, border.right * unit);
    const auto ys = SliceEdges(rect.y, rect.height, border.bottom * unit, border.top * unit);
    // The same cuts in the texture's coordinates, where a border is a share of the whole texture.
    // These must not use the unit scale above.
    const auto us = SliceEdges(uv.x, uv.width, border.left * texel.x, border.right * texel.x);
    const auto vs = SliceEdges(uv.y, uv.height, border.bottom * texel.y, border.top * texel.y);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto slice = [&](const std::array<float, 4>& x, const std::array<float, 4>& y) {
                return Rect{x[column], y[row], x[column + 1] - x[column], y[row + 1] - y[row]};
            };
            // Slices without width or height, as from a missing border, are dropped by AddPicture.
            AddPicture(placement, sprite.GetTexture(), slice(xs, ys), slice(us, vs), color, quads);
        }
    }
}

void AddRoundedRect(const Placement& placement, float radius, float softness, Color color, QuadList& quads) {
    const Rect& rect = placement.rect;
    const float halfSide = std::min(rect.width, rect.height) / 2;
    // The fade reaches half its width beyond the rectangle, so the test of what shows must include
    // that margin.
    if (!(halfSide > 0) || !placement.Shows(Grown(rect, softness / 2))) return;

    // Drawn from the glyphs' texture, so that plain shapes and texts make one batch.
    const Glyph& white = GlyphAtlas::Shared().White();
    const float pixel = 1 / placement.PixelsPerUnit();
    // Square ones get hard edges, so that neighbours leave no seam; but a hairline would vanish that way.
    if (radius <= 0 && softness <= 0 && 2 * halfSide >= pixel) {
        AddPicture(placement, white.page, rect, white.uv, color, quads);
        return;
    }

    const float fade = std::max(softness, pixel);
    // The fade is centred on the edge, so the radius is at least half of it where the rectangle
    // has room. A 10 by 20 rectangle with radius 8 and a pixel of 1 gets radius 5, a solid radius
    // of 4.5 and an outer one of 5.5.
    radius = std::min(std::max(radius, fade / 2), halfSide);
    const float solidRadius = std::max(radius - fade / 2, 0.0f), outerRadius = radius + fade / 2;
    // Larger arcs on the screen get more steps, growing with the square root of the radius in
    // pixels: 5.5 pixels give 5 steps.
    const auto steps = static_cast<int>(std::fmin(1 + 2 * std::sqrt(outerRadius / pixel), kMaxCornerSteps));
    // The radius is at most half the shorter side, so the core may become a line or a point but
    // never turns inside out.
    const Rect core = Grown(rect, -radius);
    const QuadStyle style{.texture = white.page, .clip = placement.clip};
    const auto addBetween = [&](Vec2 a, Vec2 b, Rgba near, Vec2 c, Vec2 d, Rgba far) {
        const Vec2 uv = white.uv.Min();
        quads.Add(style, Quad{{{a, uv, near}, {b, uv, near}, {c, uv, far}, {d, uv, far}}});
    };

    Outline inner(placement, core, solidRadius, steps);
    Rgba innerColor = Rgba::From(color);
    // Fills the convex outline with strips between two indices that walk towards each other. With
    // 24 points the first quad joins 0, 1, 22 and 23, and the last 10, 11, 12 and 13.
    for (int i = 0, opposite = inner.Count() - 1; i + 1 < opposite; ++i, --opposite) {
        addBetween(inner[i], inner[i + 1], innerColor, inner[opposite - 1], inner[opposite], innerColor);
    }

    const int bands = softness > pixel ? kSoftBands : 1;
    for (int band = 1; band <= bands; ++band) {
        const float share = static_cast<float>(band) / bands;
        const Outline outer(placement, core, std::lerp(solidRadius, outerRadius, share), steps);
        // The last band has a share of 1 and so ends fully transparent, whether there is one band
        // or several.
        const Rgba outerColor =
            Rgba::From({color.r, color.g, color.b, color.a * (1 - glm::smoothstep(0.0f, 1.0f, share))});
        for (int i = 0; i < inner.Count(); ++i) {
            addBetween(inner[i], inner[i + 1], innerColor, outer[i + 1], outer[i], outerColor);
        }
        // The next ring starts from exactly these points and this colour, so neither a gap nor a
        // step in opacity shows between bands.
        inner = outer;
        innerColor = outerColor;
    }
}

}  // namespace overture::engine
