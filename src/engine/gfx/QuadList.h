#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/gfx/Bitmap.h"

namespace overture::engine {

class Material;
class Texture;

struct QuadVertex {
    /// In the screen's pixels, from its lower left corner.
    Vec2 position;
    Vec2 uv;
    /// Multiplies the texture.
    Rgba color;
};

/// Four corners, in order round the edge.
using Quad = std::array<QuadVertex, 4>;

/// What quads must have in common to be drawn in one call.
struct QuadStyle {
    /// Null is plain white.
    std::shared_ptr<Texture> texture;
    /// Null blends the texture over what is behind it. A material gets the texture as "_Picture".
    std::shared_ptr<Material> material;
    /// Nothing is drawn outside it. In the screen's pixels.
    std::optional<Rect> clip;

    bool operator==(const QuadStyle&) const = default;
};

/// Flat quads, to be drawn in the order of adding. Neighbours of the same style form one batch.
class QuadList {
public:
    struct Batch {
        QuadStyle style;
        std::size_t first = 0, count = 0;
    };

    void Add(const QuadStyle& style, std::span<const Quad> quads);
    void Add(const QuadStyle& style, const Quad& quad) { Add(style, std::span(&quad, 1)); }
    /// An upright quad over `area`.
    void Add(const QuadStyle& style, Rect area, Rect uv, Color color);
    /// Keeps the memory.
    void Clear();

    std::span<const Quad> Quads() const { return quads_; }
    std::span<const Batch> Batches() const { return batches_; }

private:
    std::vector<Quad> quads_;
    std::vector<Batch> batches_;
};

}  // namespace overture::engine
