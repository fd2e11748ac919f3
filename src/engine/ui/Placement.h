#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace overture::engine {

/// Where and how a node with a layout rectangle appears, given all that is above it.
struct Placement {
    Node* node = nullptr;
    Mat4 toScreen{1};
    /// In the node's own space.
    Rect rect;
    /// The part of the screen outside which nothing of the node shows.
    Rect clip;
    float opacity = 1;
    /// False below an opacity group that lets the pointer through.
    bool takesPointer = true;

    Vec2 ToScreen(Vec2 localPoint) const { return Vec2(toScreen * Vec4(localPoint, 0, 1)); }
    /// Along the node's own y axis.
    float PixelsPerUnit() const;
    /// The box on the screen around what the clip leaves of an area in the node's space. May be empty.
    Rect VisibleBox(const Rect& area) const;
    bool Shows(const Rect& area) const;
    /// Whether the point is within both the rectangle and the clip.
    bool Contains(Vec2 screenPoint) const;
};

using PlacementVisitor = std::function<void(const Placement&)>;

/// Visits, in the order of drawing, the active nodes that are not faded out altogether.
/// The visitor must not change the tree.
void VisitPlacements(Node& canvas, const PlacementVisitor& visit);
/// The same for all running canvases, from back to front.
void VisitPlacements(const PlacementVisitor& visit);

}  // namespace overture::engine
