/*
 * Places a fill and a handle by the value's share of its range, and turns the pointer's share of
 * the track back into a value. The value always runs along the horizontal axis.
 */
#include "engine/ui/Slider.h"

#include <utility>

#include "engine/base/Error.h"

namespace overture::engine {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<SlidingControl>()
        .Field("min", &Slider::min_)
        .Field("max", &Slider::max_)
        .Field("value", &Slider::value_)
        .Field("fill", &Slider::fill_)
        .Method("Validate", &Slider::Validate)
        .Private();
}

void Slider::Validate() const {
    if (min_ >= max_) throw ArgumentError("a slider's min must be below its max");
}

void Slider::SetValue(float value) {
    value = Limit(value, min_, max_);
    // The new value is stored before the signal goes out, so listeners that ask for it get the new
    // one.
    if (std::exchange(value_, value) != value) changed.Emit(value);
}

void Slider::PlaceChildren(Axis axis) {
    if (axis != Axis::Horizontal) return;
    // With limits 10 and 30, a value of 15 gives 0.25. Validate() refuses equal limits, which
    // would divide by zero here.
    const float share = Limit((value_ - min_) / (max_ - min_));
    if (fill_) Span(*fill_, axis, 0, share);
    if (handle_) Span(*handle_, axis, share, share);
}

void Slider::OnSlide(Vec2 point) {
    SetValue(min_ + point.x * (max_ - min_));
}

}  // namespace overture::engine
