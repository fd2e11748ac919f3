#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

namespace overture::engine {

/// Gives its node a rectangle, placed within the parent's rectangle.
///
/// The two anchors are fractions of the parent's rectangle, (0, 0) being its lower left corner. The size is
/// the distance between the anchors plus `SizeOffset`. The pivot, a fraction of the own rectangle, is the
/// node's origin; it lies `AnchoredPosition` away from the same fraction of the box between the anchors.
/// Nothing is cached: every read follows the parents as they are now.
class LayoutRect final : public Component {
public:
    static void Describe(TypeBuilder<LayoutRect>& type);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return position_; }
    Vec2 SizeOffset() const { return sizeOffset_; }
    void SetAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(Vec2 position) { position_ = position; }
    void SetSizeOffset(Vec2 offset) { sizeOffset_ = offset; }

    Vec2 Size() const;
    /// Chooses the size offset that gives this size with the present anchors.
    void SetSize(Vec2 size);
    /// The rectangle in the node's own space.
    Rect LocalRect() const;
    /// Where the pivot would be, in the parent's space, at an anchored position of zero.
    Vec2 AnchorOrigin() const;

    /// The box around the rectangle's corners, in world space or in the space of another node.
    Bounds WorldBounds() const;
    Bounds BoundsIn(const Node& space) const;

private:
    Rect ParentRect() const;
    Bounds BoundsThrough(const Mat4& matrix) const;

    Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, position_{0}, sizeOffset_{0};
};

}  // namespace overture::engine

namespace overture {
using engine::LayoutRect;
}
