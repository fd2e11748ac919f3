#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Control.h"

namespace overture::engine {

/// What sliders and scroll bars share: a handle that the pointer moves within the handle's parent, its track.
class SlidingControl : public Control, public DragListener, public LayoutParticipant {
public:
    static void Describe(TypeBuilder<SlidingControl>& type);

    /// Raised by every change of the value, whether the user or code made it.
    Signal<float> changed;

    void OnPointerDown(const PointerEvent& event) override;
    float DragThreshold() const override { return 0; }
    void OnDrag(const PointerEvent& event) override;

protected:
    // The point is a share of the track's rectangle, and may lie outside it.
    virtual void OnGrab(Vec2) {}
    virtual void OnSlide(Vec2 point) = 0;

    /// Anchors a rectangle to a stretch of its parent.
    static void Span(LayoutRect& rect, Axis axis, float begin, float end);
    /// Cuts a value to a range; one that is no number gives the lower limit.
    static float Limit(float value, float min = 0, float max = 1);

    /// The rectangle of the handle's parent, or null.
    const LayoutRect* Track() const;

    Ref<LayoutRect> handle_;

private:
    Ref<Visual> DefaultFace() const override;
    std::optional<Vec2> PointOnTrack(const PointerEvent& event) const;
};

}  // namespace overture::engine
