#pragma once

#include "engine/ui/SlidingControl.h"

namespace overture::engine {

/// A value between two limits, shown from left to right by a fill and a handle, each of which moves within
/// its parent. Without a handle it is a progress bar, which the user cannot move.
class Slider final : public SlidingControl {
public:
    static void Describe(TypeBuilder<Slider>& type);

    float GetValue() const { return value_; }
    /// Cuts the value to the limits. One that is no number gives the lower limit.
    void SetValue(float value);

    void PlaceChildren(Axis axis) override;

private:
    void OnSlide(Vec2 point) override;
    void Validate() const;

    float min_ = 0, max_ = 1, value_ = 0;
    Ref<LayoutRect> fill_;
};

}  // namespace overture::engine

namespace overture {
using engine::Slider;
}
