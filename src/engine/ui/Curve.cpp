/*
 * Evaluates a piecewise cubic curve through keys whose times must rise strictly, which is checked
 * on construction and by the registered `Validate`.
 */
#include "engine/ui/Curve.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void Curve::Key::Describe(TypeBuilder<Key>& type) {
    type.Field("time", &Key::time)
        .Field("value", &Key::value)
        .Field("slopeIn", &Key::slopeIn)
        .Field("slopeOut", &Key::slopeOut);
}

void Curve::Describe(TypeBuilder<Curve>& type) {
    type.Field("keys", &Curve::keys_).Method("Validate", &Curve::Validate).Private();
}

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    Validate();
}

void Curve::Validate() const {
    // Equal times fail too, since `Evaluate` divides by the difference. The negated test also
    // catches NaN.
    const auto failsToRise = [](const Key& a, const Key& b) { return !(a.time < b.time); };
    if (std::ranges::adjacent_find(keys_, failsToRise) != keys_.end()) {
        throw ArgumentError("the times of a curve's keys must rise");
    }
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // The first key later than `time`, so a time exactly on a key starts that key's segment.
    const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;

    // The Hermite form.
    const Key &from = next[-1], &to = *next;
    const float span = to.time - from.time;
    const float t = (time - from.time) / span, rest = 1 - t;
    // From value 0 at time 0 to 10 at time 2, flat slopes give 5 at time 1. A `slopeOut` of 4 adds
    // 1.
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.slopeOut * rest - to.slopeIn * t);
}

}  // namespace overture::engine
