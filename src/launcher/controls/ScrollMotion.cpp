/*
 * Moves the content once a frame: an automatic scroll goes first, and otherwise the content coasts
 * unless a pointer holds it. Drags and the wheel move it at once, between frames. During a drag
 * with inertia, each frame blends the distance covered since the last one into the velocity, which
 * coasting uses up after the release. Elastic content may go past an edge and is drawn back while
 * coasting, whereas clamped content is stopped there.
 */
#include "launcher/controls/ScrollMotion.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/task/Clock.h"

namespace overture {
namespace {

using engine::Clock;
using enum ScrollSettings::MovementType;

/// Squared lengths.
constexpr float kNegligible = 1e-10f;
// As a speed this is about 3.16 units a second.
constexpr float kSlowestCoasting = 10;

bool IsZero(Vec2 vector) {
    return glm::dot(vector, vector) < kNegligible;
}

/// How far a content follows a pull beyond its edge: ever less, and never as much as the view's size.
float RubberDelta(float overshoot, float viewSize) {
    // Without this an empty view would divide by zero. For a pull of 100 in a view of 500 the
    // result is about 50.
    if (viewSize <= 0) return 0;
    return std::copysign((1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize, overshoot);
}

float EaseInOutCubic(float t) {
    return t < 0.5f ? 4 * t * t * t : (std::pow(2 * t - 2, 3.0f) + 2) / 2;
}

}  // namespace

void ScrollMotion::BeginDrag(Vec2 pointer) {
    drag_ = {pointer, Position()};
    previousPosition_ = Position();
}

void ScrollMotion::Drag(Vec2 pointer) {
    // Reckoned from where the drag began, so corrections don't add up and the content returns with
    // the pointer. `BeginDrag` must have come first.
    Vec2 position = drag_->content + (pointer - drag_->pointer);
    const Vec2 offset = CalculateOffset(position - Position());
    position += offset;
    if (settings_.GetMovementType() == Elastic) {
        const int axis = settings_.MotionAxis();
        // The content has just been put at the edge; this lets it past by the damped part of the
        // pull.
        position[axis] -= RubberDelta(offset[axis], settings_.Viewport()->Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollMotion::TurnWheel(Vec2 notches) {
    // Whichever way the wheel turned most moves the list along its own axis.
    const Vec2 delta(notches.x, -notches.y);
    const int axis = settings_.MotionAxis();
    const float step = std::abs(delta[1 - axis]) > std::abs(delta[axis]) ? delta[1 - axis] : delta[axis];
    // The step is added to both components, but `SetContentAnchoredPosition` keeps only the one
    // along the motion.
    MoveWithinLimits(Position() + step * settings_.ScrollSensitivity());
}

void ScrollMotion::SetNormalizedPosition(float value, int axis) {
    const ScrollBounds bounds = ScrollBounds::Of(settings_);
    // At 0 the low edges of content and view meet; at 1 the content's lies lower by the hidden
    // length. The content is set directly below, as `axis` need not be the motion's.
    const float distance = bounds.view.min[axis] - value * bounds.Hidden(axis) - bounds.content.min[axis];
    velocity[axis] = 0;
    if (!std::isfinite(distance) || std::abs(distance) <= 0.01f) return;
    Vec2 position = Position();
    position[axis] += distance;
    settings_.Content()->SetAnchoredPosition(position);
}

void ScrollMotion::ScrollTo(std::optional<Vec2> end, float duration) {
    velocity = Vec2(0);
    // Without a new end the old one is read before the state is replaced. Nothing moves until the
    // next `Advance`.
    autoScrollState_ = {true, duration, Clock::UnscaledNow(),
                        end.value_or(autoScrollState_.EndScrollPosition)};
}

void ScrollMotion::Advance() {
    const float frameTime = Clock::UnscaledFrameTime();
    if (autoScrollState_.Enable) {
        AdvanceAutoScroll();
    } else if (!drag_) {
        Coast(frameTime);
    }

    if (drag_ && settings_.Inertia() && frameTime > 0) {
        const Vec2 speed = (Position() - previousPosition_) / frameTime;
        // A frame of 0.02 seconds takes over a fifth of the new speed, and one of 0.1 or more
        // takes it whole, so a single jerk doesn't decide the fling.
        velocity += (speed - velocity) * std::min(frameTime * 10, 1.0f);
    }
    // Must come after this frame's moves, so that the next difference holds only what follows.
    previousPosition_ = Position();
}

Vec2 ScrollMotion::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0);
    if (settings_.GetMovementType() == Unrestricted) return offset;
    const int axis = settings_.MotionAxis();
    offset[axis] = ScrollBounds::Of(settings_).Correction(axis, delta[axis]);
    return offset;
}

void ScrollMotion::SetContentAnchoredPosition(Vec2 position) {
    const int axis = settings_.MotionAxis();
    if (!std::isfinite(position[axis])) {
        // The velocity goes too, or it could lead to the same unusable position in the next frame.
        velocity = Vec2(0);
        return;
    }
    position[1 - axis] = Position()[1 - axis];
    settings_.Content()->SetAnchoredPosition(position);
}

void ScrollMotion::MoveWithinLimits(Vec2 position) {
    if (settings_.GetMovementType() == Clamped) position += CalculateOffset(position - Position());
    SetContentAnchoredPosition(position);
}

void ScrollMotion::AdvanceAutoScroll() {
    const auto elapsed = static_cast<float>(Clock::UnscaledNow() - autoScrollState_.StartTime);
    // A duration of 0 goes straight to 1 and is never a divisor.
    const float progress = elapsed < autoScrollState_.Duration ? elapsed / autoScrollState_.Duration : 1;
    const Vec2 end = autoScrollState_.EndScrollPosition;
    // The ease is applied to what remains in each frame, not to the whole way.
    const Vec2 position = Position() + (end - Position()) * EaseInOutCubic(progress);

    // Easing the remainder often arrives early, so this ends the scroll once less than about
    // 0.00001 units are left. The last step sets the end exactly.
    const float remaining = (end - position)[settings_.MotionAxis()];
    autoScrollState_.Enable = progress < 1 && remaining * remaining >= kNegligible;
    SetContentAnchoredPosition(autoScrollState_.Enable ? position : end);
}

void ScrollMotion::Coast(float frameTime) {
    const Vec2 offset = CalculateOffset();
    if (IsZero(offset) && IsZero(velocity)) return;

    if (settings_.GetMovementType() == Elastic && !IsZero(offset)) {
        // A snap that succeeds only starts a scroll, which moves the content from the next frame
        // on.
        if (!(settings_.AutoAttach() && TrySnap()))
            SetContentAnchoredPosition(SpringTowards(Position() + offset, frameTime));
        return;
    }

    // The power makes the slowing independent of the frame rate: at 0.135, two frames of half a
    // second each keep about 0.367, together 0.135.
    velocity *= settings_.Inertia() ? std::pow(settings_.DecelerationRate(), frameTime) : 0;
    if (glm::dot(velocity, velocity) < kSlowestCoasting) velocity = Vec2(0);
    MoveWithinLimits(Position() + velocity * frameTime);
    // Slower speeds were just set to 0, so thresholds below about 3.16 all wait for that stop.
    if (settings_.AutoAttach() && settings_.Inertia() &&
        glm::length(velocity) < settings_.GetAttachSnap().VelocityThreshold) {
        TrySnap();
    }
}

bool ScrollMotion::TrySnap() {
    // A line whose place lies beyond an edge would hold the content there for good, snapping again and
    // again. The edge is the better place to rest.
    const std::optional<Vec2> end = snapTarget_();
    if (!end || !IsZero(CalculateOffset(*end - Position()))) return false;
    ScrollTo(end, settings_.GetAttachSnap().Duration);
    return true;
}

/// One step of a critically damped spring, whose decay is approximated by a polynomial.
Vec2 ScrollMotion::SpringTowards(Vec2 target, float frameTime) {
    const float omega = 2 / std::max(settings_.Elasticity(), 0.0001f);
    const float x = omega * frameTime;
    // Stands in for exp(-x): at x = 0.4 both give about 0.670.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec2 stretch = Position() - target;
    const Vec2 drift = (velocity + omega * stretch) * frameTime;
    velocity = (velocity - omega * drift) * decay;

    const Vec2 remaining = (stretch + drift) * decay;
    // A negative product means the step went past the target, so the content stops there instead
    // of swinging back.
    if (glm::dot(stretch, remaining) >= 0) return target + remaining;
    velocity = Vec2(0);
    return target;
}

}  // namespace overture
