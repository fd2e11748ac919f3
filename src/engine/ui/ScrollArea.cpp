/*
 * Scrolls a content by moving its anchored position. Drag, wheel, fling and scroll bar all end in
 * ScrollTo, which limits the offset to between 0 and Range. Offsets are read back from the layout
 * rather than stored, so the public position methods run the layout first. OnLateUpdate turns the
 * distance dragged in a frame into a speed and lets it run on after release; OnAfterLayout
 * corrects the offset for new sizes and updates the bar.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Error.h"
#include "engine/task/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Groups.h"

namespace overture::engine {

namespace {

constexpr float kUnitsPerNotch = 80;
/// The share of its speed that a fling keeps after a second.
constexpr float kSpeedKept = 0.05f;
/// In units a second.
constexpr float kSlowestFling = 10;
/// A drag's speed is the average over about so many seconds.
constexpr float kSpeedMemory = 0.05f;
/// In units. Smaller distances are rounding errors.
constexpr float kTolerance = 0.01f;

}  // namespace

void ScrollArea::Describe(TypeBuilder<ScrollArea>& type) {
    type.Base<Component>()
        .Field("content", &ScrollArea::content_)
        .Field("scrollBar", &ScrollArea::scrollBar_)
        .Field("maxHeight", &ScrollArea::maxHeight_)
        .Method("Validate", &ScrollArea::Validate)
        .Private();
}

void ScrollArea::Validate() const {
    if (!Viewport()) throw ArgumentError("a scroll area needs a content whose parent has a rect");
}

void ScrollArea::OnCreate() {
    // The content may have come through the described field, so it goes through the setter to get
    // its viewport a clip.
    SetContent(content_);
    if (!scrollBar_) return;
    scrollBar_->changed.Connect(*this, [this](float position) { SetVerticalPosition(position); });
}

void ScrollArea::SetContent(Ref<LayoutRect> content) {
    content_ = std::move(content);
    const LayoutRect* viewport = Viewport();
    if (viewport && !viewport->GetNode().Get<Clip>()) viewport->GetNode().Add<Clip>();
    LayoutPass::RequestHooks(*this);
}

float ScrollArea::VerticalPosition() {
    LayoutPass::Run();
    // With a content of 500 in a viewport of 200, the range is 300, and 75 scrolled gives 0.75. A
    // content that fits is at 1, which also avoids dividing by zero.
    return Range() > 0 ? 1 - Scrolled() / Range() : 1;
}

void ScrollArea::SetVerticalPosition(float position) {
    LayoutPass::Run();
    velocity_ = 0;
    ScrollTo((1 - position) * Range());
}

void ScrollArea::OnDragPossible(const PointerEvent&) {
    // Pressing alone stops a fling, before any drag begins.
    velocity_ = 0;
}

void ScrollArea::OnDragBegin(const PointerEvent& event) {
    // Pointer sends the first OnDrag with the same event, so that one moves nothing and the
    // distance up to the threshold is not scrolled.
    if (event.button == PointerButton::Left) grip_ = ScreenToLocal(GetNode(), event.position).y;
}

void ScrollArea::OnDrag(const PointerEvent& event) {
    if (!grip_ || event.button != PointerButton::Left) return;
    const float height = ScreenToLocal(GetNode(), event.position).y;
    // The grip moves along with the pointer, so each event adds only the distance since the last
    // one.
    const float distance = height - *std::exchange(grip_, height);
    ScrollTo(Scrolled() + distance);
    draggedThisFrame_ += distance;
}

void ScrollArea::OnDragEnd(const PointerEvent& event) {
    if (event.button == PointerButton::Left) grip_.reset();
}

void ScrollArea::OnWheel(const PointerEvent& event) {
    velocity_ = 0;
    // Turning the wheel away from the user is positive and goes back towards the top, 80 units a
    // notch.
    ScrollTo(Scrolled() - event.wheel.y * kUnitsPerNotch);
}

void ScrollArea::OnLateUpdate() {
    LayoutPass::RequestHooks(*this);

    const float frameTime = Clock::UnscaledFrameTime();
    if (frameTime <= 0) return;
    // Several moves may arrive in one frame; their sum is taken once and the count starts again.
    const float dragged = std::exchange(draggedThisFrame_, 0);
    if (grip_) {
        // A running average, weighted by the frame's length. After 0.01 seconds the weight is 0.2,
        // so 5 units dragged from rest, which is 500 a second, give a speed of 100. The cap keeps
        // long frames from overshooting.
        velocity_ = std::lerp(velocity_, dragged / frameTime, std::min(frameTime / kSpeedMemory, 1.0f));
    } else if (std::abs(velocity_) >= kSlowestFling) {
        // The power makes the decay independent of the frame rate: two frames of half a second
        // slow a fling as much as one of a full second.
        velocity_ *= std::pow(kSpeedKept, frameTime);
        ScrollTo(Scrolled() + velocity_ * frameTime);
    }
}

std::optional<float> ScrollArea::PreferredSize(Axis axis) {
    if (axis != Axis::Vertical || !maxHeight_ || !Viewport()) return std::nullopt;
    // What the scroll area has in height beyond its viewport. With 20 of it, a content of 500 and
    // a maximum of 400, the result is 400; a content of 300 gives 320.
    const float margins = GetNode().Layout()->Size().y - Viewport()->Size().y;
    const float content = LayoutPass::PreferredSize(content_->GetNode(), axis).value_or(content_->Size().y);
    return std::min(content + margins, *maxHeight_);
}

void ScrollArea::OnAfterLayout() {
    // The content or the viewport may have a new size.
    ScrollTo(Scrolled());
    if (!scrollBar_) return;

    const float range = Range();
    scrollBar_->GetNode().SetActive(range > 0);
    if (range <= 0) return;
    // The share of the content that shows: a range of 300 in a content of 500 gives 0.4.
    scrollBar_->SetSize(1 - range / content_->Size().y);
    scrollBar_->ShowValue(1 - Scrolled() / range);
    LayoutPass::Arrange(scrollBar_->GetNode());
}

const LayoutRect* ScrollArea::Viewport() const {
    const Ref<Node> parent = content_ ? content_->GetNode().Parent() : nullptr;
    return parent ? parent->Layout() : nullptr;
}

float ScrollArea::Scrolled() const {
    if (!Viewport()) return 0;
    // The viewport is the content's parent, so both tops are heights in the viewport's space and
    // can be subtracted.
    const float top = content_->GetNode().LocalPosition().y + content_->LocalRect().Max().y;
    return top - Viewport()->LocalRect().Max().y;
}

float ScrollArea::Range() const {
    const float range = Viewport() ? content_->Size().y - Viewport()->Size().y : 0;
    return range > kTolerance ? range : 0;
}

void ScrollArea::ScrollTo(float scrolled) {
    // If the content has shrunk, this pulls it back: 50 scrolled with a range of 30 moves it by
    // -20. Without a viewport both values are 0, so the content is not touched.
    const float distance = std::clamp(scrolled, 0.0f, Range()) - Scrolled();
    if (std::abs(distance) > kTolerance) {
        content_->SetAnchoredPosition(content_->AnchoredPosition() + Vec2(0, distance));
    }
}

}  // namespace overture::engine
