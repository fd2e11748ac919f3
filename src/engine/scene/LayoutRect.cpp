/*
 * Works out a node's rectangle from anchors, which are fractions of the parent's rectangle, plus
 * an offset. Nothing is cached: a size that depends on the parent asks up the tree until it meets
 * equal anchors or a parent without a layout, which counts as an empty rectangle.
 */
#include "engine/scene/LayoutRect.h"

#include "engine/scene/Node.h"

namespace overture::engine {

void LayoutRect::Describe(TypeBuilder<LayoutRect>& type) {
    type.Base<Component>()
        .Field("anchorMin", &LayoutRect::anchorMin_)
        .Field("anchorMax", &LayoutRect::anchorMax_)
        .Field("pivot", &LayoutRect::pivot_)
        .Field("position", &LayoutRect::position_)
        .Field("size", &LayoutRect::sizeOffset_);
}

Rect LayoutRect::ParentRect() const {
    const Ref<Node> parent = GetNode().Parent();
    return parent && parent->Layout() ? parent->Layout()->LocalRect() : Rect{};
}

Vec2 LayoutRect::Size() const {
    if (anchorMin_ == anchorMax_) return sizeOffset_;
    // Anchors 0 and 1 in a parent 800 wide, with an offset of -20, give a width of 780.
    return (anchorMax_ - anchorMin_) * ParentRect().Size() + sizeOffset_;
}

void LayoutRect::SetSize(Vec2 size) {
    sizeOffset_ = size - (anchorMax_ - anchorMin_) * ParentRect().Size();
}

Rect LayoutRect::LocalRect() const {
    const Vec2 size = Size();
    // The pivot lies at the node's origin: a width of 100 with pivot 0.5 runs from -50 to 50.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 LayoutRect::AnchorOrigin() const {
    const Rect parent = ParentRect();
    return parent.Min() + (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_) * parent.Size();
}

Bounds LayoutRect::WorldBounds() const {
    return BoundsThrough(GetNode().LocalToWorld());
}

Bounds LayoutRect::BoundsIn(const Node& space) const {
    if (!GetNode().IsWithin(space)) return BoundsThrough(space.WorldToLocal() * GetNode().LocalToWorld());
    // Not by way of world space, which adds rounding, and loses everything under a scale of zero.
    Mat4 toSpace(1);
    // `IsWithin` held above, so the climb meets `space` before it runs out of parents.
    for (const Node* node = &GetNode(); node != &space; node = node->Parent().Get()) {
        toSpace = node->LocalToParent() * toSpace;
    }
    return BoundsThrough(toSpace);
}

// All four corners are needed, because under a rotation any of them can be the outermost.
Bounds LayoutRect::BoundsThrough(const Mat4& matrix) const {
    const Rect rect = LocalRect();
    const auto corner = [&](float x, float y) { return Vec3(matrix * Vec4(x, y, 0, 1)); };
    Bounds bounds = Bounds::At(corner(rect.x, rect.y));
    bounds.Include(corner(rect.Max().x, rect.y));
    bounds.Include(corner(rect.x, rect.Max().y));
    bounds.Include(corner(rect.Max().x, rect.Max().y));
    return bounds;
}

}  // namespace overture::engine
