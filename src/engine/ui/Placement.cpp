/*
 * Walks the node tree of a canvas, parents before children, and hands the visitor each node's
 * matrix, rectangle, clip and opacity. The placement is passed down by value, so what a node
 * changes reaches its descendants but not its siblings. Rendering order follows from the walk, and
 * a visitor that wants the frontmost node keeps the last match.
 */
#include "engine/ui/Placement.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/ext/matrix_float2x2.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/gfx/QuadLayer.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Groups.h"
#include "engine/ui/NodeSearch.h"

namespace overture::engine {

namespace {

/// `placement` arrives with the node's own matrix, and all else as its parent left it.
void Visit(Node& node, Placement placement, const PlacementVisitor& visit) {
    if (const auto* group = FindEnabled<OpacityGroup>(node)) {
        // Nested groups multiply: 0.5 within 0.5 gives 0.25. At zero the whole subtree is skipped,
        // not just this node.
        placement.opacity *= std::clamp(group->Opacity(), 0.0f, 1.0f);
        placement.takesPointer &= group->TakesPointer();
        if (!(placement.opacity > 0)) return;
    }
    if (const LayoutRect* layout = node.Layout()) {
        placement.node = &node;
        placement.rect = layout->LocalRect();
        // Set before the visit, so the clip holds for the node itself as well as for all below it.
        // Clips are upright boxes: a rotated one lets through whatever lies in the box around it.
        if (FindEnabled<Clip>(node)) placement.clip = placement.VisibleBox(placement.rect);
        visit(placement);
    }

    // Kept aside because the loop overwrites the placement's matrix for each child.
    const Mat4 toScreen = placement.toScreen;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        // A child with a layer of its own is left out together with its subtree; the walk over all
        // layers starts from it separately.
        if (!child.IsActive() || FindEnabled<QuadLayer>(child)) continue;
        placement.toScreen = toScreen * child.LocalToParent();
        Visit(child, placement, visit);
    }
}

}  // namespace

float Placement::PixelsPerUnit() const {
    return glm::length(Vec2(toScreen[1]));
}

Rect Placement::VisibleBox(const Rect& area) const {
    const Vec2 middle = ToScreen(area.Min() + area.Size() / 2.0f);
    // Half the size of the upright box around the transformed area. At scale 1, an area of 100 by
    // 40 turned by 90 degrees reaches 20 sideways and 50 up.
    const Vec2 reach =
        (glm::abs(Vec2(toScreen[0])) * area.width + glm::abs(Vec2(toScreen[1])) * area.height) / 2.0f;
    const Vec2 min = glm::max(middle - reach, clip.Min());
    // Areas that miss the clip would give a negative size; zero lets Shows detect them.
    const Vec2 size = glm::max(glm::min(middle + reach, clip.Max()) - min, Vec2(0));
    return {min.x, min.y, size.x, size.y};
}

bool Placement::Shows(const Rect& area) const {
    const Rect box = VisibleBox(area);
    return box.width > 0 && box.height > 0;
}

bool Placement::Contains(Vec2 screenPoint) const {
    // A flattened node has no inverse, and the coordinates that result are in no rectangle.
    return clip.Contains(screenPoint) &&
           rect.Contains(glm::inverse(glm::mat2(toScreen)) * (screenPoint - Vec2(toScreen[3])));
}

void VisitPlacements(Node& canvas, const PlacementVisitor& visit) {
    const Vec2 screen = Screen::Size();
    Visit(canvas, {.toScreen = canvas.LocalToWorld(), .clip = {0, 0, screen.x, screen.y}}, visit);
}

void VisitPlacements(const PlacementVisitor& visit) {
    for (const auto& layer : QuadLayer::BackToFront()) VisitPlacements(layer->GetNode(), visit);
}

}  // namespace overture::engine
