#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Node.h"

namespace overture {

/// Helpers over the scene tree and its layout rectangles. Main thread only.
///
/// Given an absent node, those that take a `Ref` do nothing or answer nothing.
class TransformUtil {
public:
    /// Destroys the children, and takes them out of the parent at once.
    static void RemoveAllChildren(Ref<Node> t);
    /// Destroys the other children. In a playing game they stay in the tree until the end of the frame.
    static void RemoveAllChildrenExcept(Ref<Node> t, Ref<Node> except);

    static void HideAllChildren(Ref<Node> t);
    static void SetAllChildrenActive(Ref<Node> t, bool active);
    /// Activates the children of that name and deactivates the others.
    static void SetChildSolo(Ref<Node> root, std::string_view childName);

    static std::vector<Ref<Node>> GetChildList(Ref<Node> t);
    /// "Root/Panel/Button"
    static std::string GetPath(Ref<Node> t);
    /// The topmost ancestor, which may be `t` itself.
    static Ref<Node> GetRootParent(Ref<Node> t);
    /// The first child on the layer of that name.
    static Ref<Node> GetSubTransformByLayer(Ref<Node> t, std::string_view layerName);

    /// Makes the horizontal scale negative for left and positive for right, and the depth scale 1.
    static void FaceTo(Ref<Node> t, bool left);
    static void FaceTo(std::span<const Ref<Node>> list, bool left);

    /// The box around the rectangle's corners in world space.
    static Bounds RectTransformToWorld(const LayoutRect& rt);
    /// Touching counts.
    static bool IsTransformRectOverlap(const LayoutRect& rt1, const LayoutRect& rt2);

    /// From the node's space to world space and back: the position as a point, the size as a vector.
    static Rect TransformRect(const LayoutRect& rt, const Rect& rect);
    static Rect InverseTransformRect(const LayoutRect& rt, const Rect& rect);

    /// Whether the first vertical span covers, or meets, the second in world space, after each has grown at
    /// both ends by its extent. Equal edges count.
    static bool IsRectVerticalContains(const LayoutRect& rt1, float rt1YExt, const LayoutRect& rt2,
                                       float rt2YExt);
    static bool IsRectVerticalInsect(const LayoutRect& rt1, float rt1YExt, const LayoutRect& rt2,
                                     float rt2YExt);

    /// Moves the pivot and leaves the rectangle where it is.
    /// Throws `InvalidOperationError` unless the parent has a layout rectangle.
    static void SetPivotKeepRectStay(LayoutRect& rectTransform, float pivot_x, float pivot_y);
};

}  // namespace overture
