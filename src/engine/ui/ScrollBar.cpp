/*
 * Maps a value and a size to the stretch of track that the handle covers, and a drag back to a
 * value. Both directions go through ShownSize(), because the value spans only the travel that the
 * handle leaves free. A grab must come before a slide, which relies on the grip it stores.
 */
#include "engine/ui/ScrollBar.h"

#include <utility>

namespace overture::engine {

namespace {

/// In units.
constexpr float kShortestHandle = 40;

}  // namespace

void ScrollBar::Describe(TypeBuilder<ScrollBar>& type) {
    type.Base<SlidingControl>().Field("axis", &ScrollBar::axis_);
}

void ScrollBar::SetValue(float value) {
    value = Limit(value);
    if (std::exchange(value_, value) != value) changed.Emit(value);
}

void ScrollBar::PlaceChildren(Axis axis) {
    if (axis != axis_ || !handle_) return;
    const float size = ShownSize(), begin = value_ * (1 - size);
    Span(*handle_, axis, begin, begin + size);
}

void ScrollBar::OnGrab(Vec2 point) {
    const float size = ShownSize();
    // With a shown size of 0.2 and a value of 0.5 the handle begins at 0.4. A press at 0.45 stores
    // 0.05, so the slide that follows gives 0.5 again and nothing jumps.
    grip_ = point[IndexOf(axis_)] - value_ * (1 - size);
    // A press beside the handle holds it by its middle.
    if (grip_ < 0 || grip_ > size) grip_ = size / 2;
}

void ScrollBar::OnSlide(Vec2 point) {
    const float travel = 1 - ShownSize();
    // A handle as long as its track has no travel to divide by.
    if (travel > 0) SetValue((point[IndexOf(axis_)] - grip_) / travel);
}

float ScrollBar::ShownSize() const {
    const LayoutRect* track = Track();
    // On a track 400 long the handle takes at least 0.1 of it. The cap of a half leaves room to
    // move on very short tracks.
    return track ? Limit(size_, Limit(kShortestHandle / track->Size()[IndexOf(axis_)], 0, 0.5f)) : size_;
}

}  // namespace overture::engine
