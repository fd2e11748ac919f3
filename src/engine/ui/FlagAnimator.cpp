/*
 * Plays curves forwards while a flag is set and backwards while it is not. Each track keeps its
 * own time, which `OnUpdate` moves by the frame's duration and turns into a value for one property
 * of its target. `Validate` establishes what `Apply` relies on without checking.
 */
#include "engine/ui/FlagAnimator.h"

#include <algorithm>
#include <utility>

#include "engine/base/Error.h"
#include "engine/scene/LayoutRect.h"
#include "engine/task/Clock.h"
#include "engine/ui/Groups.h"

namespace overture::engine {

namespace {

void Apply(Node& target, AnimatedProperty property, float value) {
    const Ref<LayoutRect> rect = target.Layout();
    switch (property) {
        // The group is there because `Validate` demands it for this property.
        case AnimatedProperty::Opacity: target.Get<OpacityGroup>()->SetOpacity(value); break;
        case AnimatedProperty::Scale: target.SetLocalScale(Vec3(value)); break;
        case AnimatedProperty::X: rect->SetAnchoredPosition({value, rect->AnchoredPosition().y}); break;
        case AnimatedProperty::Y: rect->SetAnchoredPosition({rect->AnchoredPosition().x, value}); break;
    }
}

}  // namespace

void Describe(TypeBuilder<AnimatedProperty>& type) {
    using enum AnimatedProperty;
    type.Enumerator("Opacity", Opacity).Enumerator("Scale", Scale).Enumerator("X", X).Enumerator("Y", Y);
}

void FlagAnimator::Track::Describe(TypeBuilder<Track>& type) {
    type.Field("flag", &Track::flag)
        .Field("target", &Track::target)
        .Field("property", &Track::property)
        .Field("curve", &Track::curve)
        .Method("Validate", &Track::Validate);
}

void FlagAnimator::Track::Validate() const {
    // A rect is demanded for every property, though only X and Y use it.
    if (!target || !target->Layout()) throw ArgumentError("a track needs a target that has a rect");
    if (property == AnimatedProperty::Opacity && !target->Get<OpacityGroup>()) {
        throw ArgumentError("\"{}\" needs an OpacityGroup to be faded", target->Name());
    }
    if (curve.EndTime() <= 0) throw ArgumentError("a track's curve must end after 0 seconds");
}

void FlagAnimator::Describe(TypeBuilder<FlagAnimator>& type) {
    type.Base<Component>().Field("tracks", &FlagAnimator::tracks_);
}

void FlagAnimator::SetFlag(std::string_view name, bool set) {
    if (set) {
        flags_.emplace(name);
    } else {
        flags_.erase(std::string(name));
    }
}

void FlagAnimator::OnUpdate() {
    for (Track& track : tracks_) {
        const float step = Flag(track.flag) ? Clock::FrameTime() : -Clock::FrameTime();
        // With an end of 0.5, a track at 0.45 and a frame of 0.1 stops at 0.5. A flag that flips
        // midway turns the track around where it is.
        const float time = std::max(std::min(track.time + step, track.curve.EndTime()), 0.0f);
        // A track resting at either end writes nothing, so other code may set the property
        // meanwhile.
        if (std::exchange(track.time, time) != time && track.target) {
            Apply(*track.target, track.property, track.curve.Evaluate(time));
        }
    }
}

}  // namespace overture::engine
