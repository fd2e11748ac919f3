/*
 * Keeps a scroll view's bars in step with its content. Connect passes a bar's movement on together
 * with its axis, while Show and UpdateVisibility write measured bounds back to the bars.
 * FitViewport and FitBars divide the view's area between viewport and bars. Both rest on
 * RoomTakenBy, which measures the bounds anew, so the viewport has to be fitted before the bars.
 */
#include "launcher/controls/ScrollBars.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/LayoutPass.h"

namespace overture {

using enum ScrollSettings::ScrollbarVisibility;

void ScrollBars::Connect(const Ref<engine::Object>& owner, const std::function<void(float, int)>& moved) {
    Disconnect();
    for (const int axis : {0, 1}) {
        const Ref<ScrollBar>& control = BarOf(axis).control;
        if (!control) continue;
        const auto handler = [moved, axis](float value) { moved(value, axis); };
        // The bar is kept with its connection, so that Disconnect reaches it even after the
        // settings name another.
        subscriptions_[axis] = {control, control->changed.Connect(owner, handler)};
    }
}

void ScrollBars::Disconnect() {
    for (const auto& [control, connection] : std::exchange(subscriptions_, {})) {
        if (control) control->changed.Disconnect(connection);
    }
}

void ScrollBars::Show(const ScrollBounds& bounds, Vec2 offset) const {
    for (const int axis : {0, 1}) {
        const Ref<ScrollBar>& control = BarOf(axis).control;
        if (!control) continue;
        const float whole = bounds.content.Size()[axis];
        // A view of 200 over a content of 800 gives 0.25, or 0.1875 when pulled 50 past the edge.
        // An empty content gives a full-length handle instead of a division by zero.
        control->SetSize(whole > 0 ? (bounds.view.Size()[axis] - std::abs(offset[axis])) / whole : 1);
        control->ShowValue(bounds.NormalizedPosition(axis));
    }
}

void ScrollBars::UpdateVisibility(const ScrollBounds& bounds) const {
    for (const int axis : {0, 1}) {
        const Bar bar = BarOf(axis);
        if (bar.control && bar.visibility != Permanent)
            bar.control->GetNode().SetActive(bounds.NeedsScrolling(axis));
    }
}

void ScrollBars::FitViewport(const Node& view) const {
    if (!Expands(0, view) && !Expands(1, view)) return;
    LayoutRect& viewport = *settings_.Viewport();
    // Starts from the full view, so that room given to a bar by an earlier call does not count.
    viewport.SetAnchorMin(Vec2(0));
    viewport.SetAnchorMax(Vec2(1));
    viewport.SetAnchoredPosition(Vec2(0));
    viewport.SetSizeOffset(Vec2(0));

    // The room that one bar takes can make the other needed, so the vertical one is asked again.
    for (const int axis : {1, 0, 1}) {
        if (!Expands(axis, view)) continue;
        // RoomTakenBy measures the content, whose layout may depend on the viewport size set in
        // the round before.
        engine::LayoutPass::Arrange(settings_.Content()->GetNode());
        Vec2 size = viewport.SizeOffset();
        // A bar takes room across its own axis: a vertical one 20 wide with a spacing of -3 makes
        // the x offset -17.
        size[1 - axis] = -RoomTakenBy(axis);
        viewport.SetSizeOffset(size);
    }
}

void ScrollBars::FitBars(const Node& view) const {
    for (const int axis : {0, 1}) {
        if (!Expands(axis, view)) continue;
        // Replaces one component alone, so the bar keeps its thickness.
        const auto along = [axis](Vec2 vector, float value) {
            vector[axis] = value;
            return vector;
        };
        LayoutRect& rect = *BarOf(axis).control->GetNode().Layout();
        rect.SetAnchorMin(along(rect.AnchorMin(), 0));
        rect.SetAnchorMax(along(rect.AnchorMax(), 1));
        rect.SetAnchoredPosition(along(rect.AnchoredPosition(), 0));
        rect.SetSizeOffset(along(rect.SizeOffset(), -RoomTakenBy(1 - axis)));
    }
}

ScrollBars::Bar ScrollBars::BarOf(int axis) const {
    const ScrollSettings& s = settings_;
    return axis == 0
               ? Bar{s.HorizontalScrollbar(), s.HorizontalScrollbarVisibility(),
                     s.HorizontalScrollbarSpacing()}
               : Bar{s.VerticalScrollbar(), s.VerticalScrollbarVisibility(), s.VerticalScrollbarSpacing()};
}

// The fitting methods set sizes relative to the parent, so the viewport and the bars must be
// direct children of the view. One bar elsewhere turns expansion off for both axes.
bool ScrollBars::Expands(int axis, const Node& view) const {
    const auto isChild = [&](const auto& part) {
        return part && part->GetNode().Layout() && part->GetNode().Parent().Get() == &view;
    };
    const Bar bar = BarOf(axis), other = BarOf(1 - axis);
    return bar.visibility == AutoHideAndExpandViewport && settings_.Content() &&
           isChild(settings_.Viewport()) && isChild(bar.control) &&
           (!other.control || isChild(other.control));
}

float ScrollBars::RoomTakenBy(int axis) const {
    const Bar bar = BarOf(axis);
    if (!bar.control || !ScrollBounds::Of(settings_).NeedsScrolling(axis)) return 0;
    return bar.control->GetNode().Layout()->Size()[1 - axis] + bar.spacing;
}

}  // namespace overture
