/*
 * Converts pointer events into shares of the track and hands them to the derived control, which
 * decides what they mean. A press both grabs and slides, while a drag only slides. Without a
 * handle and its parent's rectangle there is no track, and the pointer then moves nothing.
 */
#include "engine/ui/SlidingControl.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace overture::engine {

void SlidingControl::Describe(TypeBuilder<SlidingControl>& type) {
    type.Base<Control>().Field("handle", &SlidingControl::handle_);
}

void SlidingControl::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    if (const std::optional<Vec2> point = PointOnTrack(event)) {
        // The grab comes first, because a derived OnSlide may depend on what OnGrab stored.
        OnGrab(*point);
        OnSlide(*point);
    }
}

void SlidingControl::OnDrag(const PointerEvent& event) {
    if (const std::optional<Vec2> point = PointOnTrack(event)) OnSlide(*point);
}

void SlidingControl::Span(LayoutRect& rect, Axis axis, float begin, float end) {
    // Starts from the present anchors, so that those of the other axis stay as they are.
    Vec2 min = rect.AnchorMin(), max = rect.AnchorMax();
    min[IndexOf(axis)] = begin;
    max[IndexOf(axis)] = end;
    rect.SetAnchorMin(min);
    rect.SetAnchorMax(max);
}

float SlidingControl::Limit(float value, float min, float max) {
    // std::fmax returns the other operand when one is not a number, so the lower limit has to be
    // applied first.
    return std::fmin(std::fmax(value, min), max);
}

const LayoutRect* SlidingControl::Track() const {
    const Ref<Node> parent = handle_ ? handle_->GetNode().Parent() : nullptr;
    return parent ? parent->Layout() : nullptr;
}

Ref<Visual> SlidingControl::DefaultFace() const {
    return handle_ ? handle_->GetNode().GetBelow<Visual>(Among::All) : nullptr;
}

std::optional<Vec2> SlidingControl::PointOnTrack(const PointerEvent& event) const {
    const LayoutRect* track = Track();
    if (!track || !Accepts(event)) return std::nullopt;
    const Rect rect = track->LocalRect();
    // On a track that runs from -100 to 100, a local x of -50 gives 0.25.
    return (ScreenToLocal(track->GetNode(), event.position) - rect.Min()) / rect.Size();
}

}  // namespace overture::engine
