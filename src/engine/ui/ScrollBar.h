#pragma once

#include "engine/ui/SlidingControl.h"

namespace overture::engine {

/// A handle as long as the share of a content that shows. A press beside it brings it under the pointer.
class ScrollBar final : public SlidingControl {
public:
    static void Describe(TypeBuilder<ScrollBar>& type);

    /// From 0 at the left or the bottom to 1. The setters cut to that range.
    float GetValue() const { return value_; }
    void SetValue(float value);
    /// Without raising `changed`: for the view that the bar follows.
    void ShowValue(float value) { value_ = Limit(value); }

    /// The handle's share of the track, from 0 to 1.
    float Size() const { return size_; }
    void SetSize(float size) { size_ = Limit(size); }

    void PlaceChildren(Axis axis) override;

private:
    void OnGrab(Vec2 point) override;
    void OnSlide(Vec2 point) override;
    /// The size, or more where that would leave too little to grab.
    float ShownSize() const;

    Axis axis_ = Axis::Vertical;
    float value_ = 0, size_ = 0.2f;
    /// From the handle's beginning to the pointer that holds it, as a share of the track.
    float grip_ = 0;
};

}  // namespace overture::engine

namespace overture {
using engine::ScrollBar;
}
