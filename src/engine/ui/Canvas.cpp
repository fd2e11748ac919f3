/*
 * Fits a node to the screen and paints the visuals below it. `CoverScreen` does the fitting when
 * the canvas is enabled and again in each horizontal layout step. The two free functions convert
 * points between the screen's pixels and a node's own space.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/Error.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Visual.h"

namespace overture::engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Base<QuadLayer>()
        .Field("referenceSize", &Canvas::referenceSize_)
        .Method("Validate", &Canvas::Validate)
        .Private();
}

void Canvas::Validate() const {
    if (referenceSize_.x <= 0 || referenceSize_.y <= 0) {
        throw ArgumentError("a canvas's referenceSize must be above 0");
    }
}

float Canvas::Scale() const {
    // The smaller ratio wins, so the whole reference size fits. A 1280 by 1704 screen gives 2 and
    // 1.5 for 640 by 1136, hence 1.5.
    const Vec2 fit = Screen::Size() / referenceSize_;
    return std::min(fit.x, fit.y);
}

void Canvas::Paint(QuadList& quads) {
    VisitPlacements(GetNode(), [&](const Placement& placement) {
        ForEachEnabled<Visual>(*placement.node, [&](Visual& visual) { visual.Paint(placement, quads); });
    });
}

void Canvas::SizeSelf(Axis axis) {
    // `CoverScreen` sets both dimensions at once, so the vertical step has nothing left to do.
    if (axis == Axis::Horizontal) CoverScreen();
}

void Canvas::OnEnable() {
    QuadLayer::OnEnable();
    // Already now, so that a page which is added before the first pass has its size.
    CoverScreen();
}

void Canvas::CoverScreen() {
    Node& node = GetNode();
    LayoutRect& layout = node.Layout() ? *node.Layout() : *node.Add<LayoutRect>();
    layout.SetAnchorMin(Vec2(0.5f));
    layout.SetAnchorMax(Vec2(0.5f));
    layout.SetPivot(Vec2(0.5f));
    layout.SetSizeOffset(Screen::Size() / Scale());

    const Ref<Node> parent = node.Parent();
    // The first column's length is the inverse of the parent's scale: under a parent scaled by 2
    // it is 0.5, which cancels that scale.
    const float undoParent = parent ? glm::length(Vec2(parent->WorldToLocal()[0])) : 1;
    node.SetLocalScale(Vec3(Scale() * undoParent));
    node.SetWorldPosition(Vec3(Screen::Size() / 2.0f, 0));
}

Vec2 ScreenToLocal(const Node& node, Vec2 screenPoint) {
    return {node.WorldToLocal() * Vec4(screenPoint, 0, 1)};
}

Vec2 LocalToScreen(const Node& node, Vec2 localPoint) {
    return {node.LocalToWorld() * Vec4(localPoint, 0, 1)};
}

}  // namespace overture::engine
