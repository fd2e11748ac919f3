/*
 * Stores quads in one array and cuts it into batches, each a start and a count into that array.
 */
#include "engine/gfx/QuadList.h"

namespace overture::engine {

void QuadList::Add(const QuadStyle& style, std::span<const Quad> quads) {
    if (quads.empty()) return;
    // Only the last batch is compared, so the styles A, B, A give three batches and the drawing
    // order holds.
    if (batches_.empty() || batches_.back().style != style) batches_.push_back({style, quads_.size()});
    batches_.back().count += quads.size();
    quads_.insert(quads_.end(), quads.begin(), quads.end());
}

void QuadList::Add(const QuadStyle& style, Rect area, Rect uv, Color color) {
    const auto corner = [&, tint = Rgba::From(color)](Vec2 fraction) {
        return QuadVertex{area.Min() + area.Size() * fraction, uv.Min() + uv.Size() * fraction, tint};
    };
    Add(style, Quad{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
}

void QuadList::Clear() {
    quads_.clear();
    batches_.clear();
}

}  // namespace overture::engine
