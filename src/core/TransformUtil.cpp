#include "core/TransformUtil.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/scene/Layers.h"

namespace overture {
namespace {

Rect Transformed(const Mat4& matrix, const Rect& rect) {
    const Vec4 position = matrix * Vec4(rect.Min(), 0, 1);
    const Vec4 size = matrix * Vec4(rect.Size(), 0, 0);
    return {position.x, position.y, size.x, size.y};
}

Rect GrownInWorld(const LayoutRect& rt, float extent) {
    Rect rect = rt.LocalRect();
    rect.y -= extent;
    rect.height += 2 * extent;
    return TransformUtil::TransformRect(rt, rect);
}

/// Passes over a child that the visit of an earlier one has destroyed.
void ForEachChild(const Ref<Node>& parent, const auto& visit) {
    for (const Ref<Node>& child : TransformUtil::GetChildList(parent)) {
        if (child) visit(*child);
    }
}

}  // namespace

void TransformUtil::RemoveAllChildren(Ref<Node> t) {
    RemoveAllChildrenExcept(t, nullptr);
    ForEachChild(t, [](Node& child) { child.SetParent(nullptr); });
}

void TransformUtil::RemoveAllChildrenExcept(Ref<Node> t, Ref<Node> except) {
    ForEachChild(t, [&](Node& child) {
        if (&child != except.Get()) child.Destroy();
    });
}

void TransformUtil::HideAllChildren(Ref<Node> t) {
    SetAllChildrenActive(t, false);
}

void TransformUtil::SetAllChildrenActive(Ref<Node> t, bool active) {
    ForEachChild(t, [&](Node& child) { child.SetActive(active); });
}

void TransformUtil::SetChildSolo(Ref<Node> root, std::string_view childName) {
    ForEachChild(root, [&](Node& child) { child.SetActive(child.Name() == childName); });
}

std::vector<Ref<Node>> TransformUtil::GetChildList(Ref<Node> t) {
    return t ? t->Children() : std::vector<Ref<Node>>();
}

std::string TransformUtil::GetPath(Ref<Node> t) {
    return t ? t->FullPath() : "";
}

Ref<Node> TransformUtil::GetRootParent(Ref<Node> t) {
    while (t && t->Parent()) t = t->Parent();
    return t;
}

Ref<Node> TransformUtil::GetSubTransformByLayer(Ref<Node> t, std::string_view layerName) {
    const std::optional<int> layer = engine::Layers::Find(layerName);
    for (const Ref<Node>& child : GetChildList(t)) {
        if (child->Layer() == layer) return child;
    }
    return nullptr;
}

void TransformUtil::FaceTo(Ref<Node> t, bool left) {
    if (!t) return;
    const Vec3 scale = t->LocalScale();
    t->SetLocalScale({left ? -std::abs(scale.x) : std::abs(scale.x), scale.y, 1});
}

void TransformUtil::FaceTo(std::span<const Ref<Node>> list, bool left) {
    for (const Ref<Node>& t : list) FaceTo(t, left);
}

Bounds TransformUtil::RectTransformToWorld(const LayoutRect& rt) {
    return rt.WorldBounds();
}

bool TransformUtil::IsTransformRectOverlap(const LayoutRect& rt1, const LayoutRect& rt2) {
    return rt1.WorldBounds().Intersects(rt2.WorldBounds());
}

Rect TransformUtil::TransformRect(const LayoutRect& rt, const Rect& rect) {
    return Transformed(rt.GetNode().LocalToWorld(), rect);
}

Rect TransformUtil::InverseTransformRect(const LayoutRect& rt, const Rect& rect) {
    return Transformed(rt.GetNode().WorldToLocal(), rect);
}

bool TransformUtil::IsRectVerticalContains(const LayoutRect& rt1, float rt1YExt, const LayoutRect& rt2,
                                           float rt2YExt) {
    const Rect outer = GrownInWorld(rt1, rt1YExt), inner = GrownInWorld(rt2, rt2YExt);
    return outer.Min().y <= inner.Min().y && outer.Max().y >= inner.Max().y;
}

bool TransformUtil::IsRectVerticalInsect(const LayoutRect& rt1, float rt1YExt, const LayoutRect& rt2,
                                         float rt2YExt) {
    const Rect a = GrownInWorld(rt1, rt1YExt), b = GrownInWorld(rt2, rt2YExt);
    return a.Min().y <= b.Max().y && a.Max().y >= b.Min().y;
}

void TransformUtil::SetPivotKeepRectStay(LayoutRect& rectTransform, float pivot_x, float pivot_y) {
    Node& node = rectTransform.GetNode();
    const LayoutRect* parent = node.Parent() ? node.Parent()->Layout() : nullptr;
    if (!parent) throw InvalidOperationError("the parent of {} has no layout rectangle", node.Name());

    const Rect rect = InverseTransformRect(*parent, TransformRect(rectTransform, rectTransform.LocalRect()));
    const Vec2 pivot(pivot_x, pivot_y);
    rectTransform.SetPivot(pivot);
    node.SetLocalPosition({rect.Min() + rect.Size() * pivot, 0});
}

}  // namespace overture
