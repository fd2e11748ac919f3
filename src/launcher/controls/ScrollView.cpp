/*
 * Runs a scrolling list by splitting the work among three helpers and keeping them in step: items_
 * places and fills the item objects, motion_ handles drag, wheel and easing, and bars_ drives the
 * scroll bars. A build begins in OnLayoutComplete or ResetList, waits in RebuildAsync and ends in
 * Rebuild, which marks the list Built. OnLateUpdate then advances the motion, announces a changed
 * position and lets the items follow. Pointer events come in directly or through the listeners
 * that HookItem binds on the items.
 */
#include "launcher/controls/ScrollView.h"

#include <glm/geometric.hpp>

#include "engine/base/Error.h"
#include "engine/system/System.h"
#include "engine/task/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Groups.h"
#include "engine/ui/Input.h"
#include "engine/ui/VerticalStack.h"
#include "launcher/controls/EventTriggerListener.h"
#include "launcher/controls/ScrollGrid.h"

namespace overture {
namespace {

using engine::Clock, engine::LayoutPass, engine::System;

/// A press on an item is a tap if it has moved less than the first of these, in pixels, or less than the
/// second within the time.
constexpr float kStillDistance = 0.5f;
constexpr float kTapDistance = 5;
constexpr double kTapSeconds = 0.3;

bool IsLeft(const PointerEvent& event) {
    return event.button == PointerButton::Left;
}

}  // namespace

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
    type.Base<Component>().Base<ScrollSettings>();
    type.Method("ResetList", &ScrollView::ResetList).Method("RefreshList", &ScrollView::RefreshList);
    type.Method("BackTop", &ScrollView::BackTop).Method("StopMovement", &ScrollView::StopMovement);
}

void ScrollView::OnEnable() {
    if (!GetNode().Layout()) GetNode().Add<LayoutRect>();
    if (!viewPort_) {
        const Ref<Node> child = GetNode().Find("Viewport");
        // Without a suitable child the node's own rectangle serves as the viewport, which is why
        // one is added above if it is lacking.
        viewPort_ = child && child->Layout() ? child->Layout() : GetNode().Layout();
    }
    // A list that is already built was measured by SetTemplate during Rebuild.
    if (state_ != ListState::Built) MeasureTemplate();
    ConnectBars();
}

void ScrollView::OnDisable() {
    bars_.Disconnect();
    // Makes the next use after enabling run a layout pass before it relies on sizes.
    hasRebuiltLayout_ = false;
    motion_.EndDrag();
    // A relay kept here would look lost after the list is enabled again, and OnLateUpdate would
    // end a drag that is already over and emit its events.
    dragRelay_.reset();
    StopMovement();
}

void ScrollView::SetNumItems(std::uint32_t count) {
    numItems_ = count;
    if (HasList()) items_.Fit();
}

void ScrollView::SetLoop(bool loop) {
    // Checked before loop_ changes, so a refused call leaves the mode as it was.
    if (loop && !template_) throw NullValueError("[ScrollView] loop mode needs a template");
    loop_ = loop;
    // Setting the same count again fits a running list to the new mode.
    SetNumItems(numItems_);
}

void ScrollView::SetTemplate(Ref<LayoutRect> itemTemplate) {
    // The objects in use go back to the pool before the template they belong to is replaced.
    ClearTemplate();
    template_ = std::move(itemTemplate);
    MeasureTemplate();
    // Only a template that lies in a scene is hidden, and only while playing.
    if (template_ && System::IsPlaying() && template_->GetNode().GetScene())
        template_->GetNode().SetActive(false);
}

void ScrollView::SetViewport(Ref<LayoutRect> viewport) {
    viewPort_ = std::move(viewport);
    LayoutPass::RequestHooks(*this);
}

void ScrollView::SetHorizontalScrollbar(Ref<ScrollBar> bar) {
    horizontalScrollbar_ = std::move(bar);
    ConnectBars();
}

void ScrollView::SetVerticalScrollbar(Ref<ScrollBar> bar) {
    verticalScrollbar_ = std::move(bar);
    ConnectBars();
}

void ScrollView::ConnectBars() {
    // The setters may run before the list does; OnEnable connects the bars then.
    if (!IsRunning()) return;
    bars_.Connect(*this, [this](float value, int axis) { SetNormalizedPosition(value, axis); });
    LayoutPass::RequestHooks(*this);
}

bool ScrollView::HasList() const {
    // Being Built is not enough, since the content, template or viewport may have been taken away
    // since.
    return state_ == ListState::Built && System::IsPlaying() && Content() && template_ && viewPort_;
}

void ScrollView::ResetList() {
    // Leaving Waiting keeps OnLayoutComplete from asking for a second build while this one is
    // pending. A Built list stays Built and goes on working until Rebuild runs.
    if (state_ == ListState::Waiting) state_ = ListState::Requested;
    RebuildAsync(this).Forget();
}

Task<> ScrollView::RebuildAsync(Ref<ScrollView> view) {
    // A new screen is given a frame for its layout to settle.
    if (!view->HasList()) co_await Clock::NextFrame();
    co_await Clock::EndOfFrame();
    // The view may have been destroyed during the waits.
    if (view) view->Rebuild();
}

void ScrollView::Rebuild() {
    if (!Content() || !viewPort_) {
        // It still starts by itself once it has both.
        if (state_ == ListState::Requested) state_ = ListState::Waiting;
        throw InvalidOperationError("[ScrollView] the list needs a content and a viewport");
    }
    LayoutRect& content = *Content();
    // Ties the content's top left corner to that of its parent, so that an anchored position of
    // zero is the start of the list.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({0, 1});
    content.SetPivot({0, 1});
    // These two would size the content and place its children themselves, against the positions
    // that items_ gives them.
    if (const Ref fitter = content.GetNode().Get<FitToContent>()) fitter->SetEnabled(false);
    if (const Ref stack = content.GetNode().Get<VerticalStack>()) stack->SetEnabled(false);
    if (!viewPort_->GetNode().Get<engine::Clip>()) viewPort_->GetNode().Add<engine::Clip>();

    // Setting the present template again empties the list and repeats the measuring.
    SetTemplate(template_);
    // This must come before SetNumItems, which fits the items only if HasList holds and otherwise
    // just stores the count.
    state_ = ListState::Built;
    SetNumItems(numItems_);
}

void ScrollView::ScrollTo(int index, float duration) {
    motion_.ScrollTo(TargetOf(index), duration);
}

std::optional<Vec2> ScrollView::TargetOf(int index) const {
    if (numItems_ == 0) return std::nullopt;
    const ScrollGrid grid(*this);
    Vec2 end = grid.PositionOf(index == kNearestLine ? grid.NearestLine(Content()->AnchoredPosition())
                                                     : grid.GetClosestLoopIndex(index, items_.CurrentLine()));
    // Whatever y the grid gives for item 0, the target is the very top, which is what BackTop
    // relies on. The x is kept.
    if (index == 0) end.y = 0;
    return end;
}

std::optional<Vec2> ScrollView::SnapTarget() const {
    return items_.IsLaidOut() ? TargetOf(kNearestLine) : std::nullopt;
}

Vec2 ScrollView::NormalizedPosition() const {
    const ScrollBounds bounds = ScrollBounds::Of(*this);
    return {bounds.NormalizedPosition(0), bounds.NormalizedPosition(1)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollView::SetNormalizedPosition(float position, int axis) {
    // A normalized position is a share of the scrollable length, so the sizes must be known first.
    EnsureLayoutHasRebuilt();
    motion_.SetNormalizedPosition(position, axis);
}

void ScrollView::OnDragPossible(const PointerEvent& event) {
    // A press alone stops a list that is still gliding, even if no drag follows.
    if (IsLeft(event)) StopMovement();
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
    if (!IsLeft(event) || !IsActive()) return;
    motion_.BeginDrag(engine::ScreenToLocal(viewPort_->GetNode(), event.position));
    OnBegineDragEvent.Emit();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // A drag that was refused at its start, or was ended by OnDisable, is ignored for the rest of
    // its way.
    if (!IsLeft(event) || !IsActive() || !motion_.IsDragging()) return;
    motion_.Drag(engine::ScreenToLocal(viewPort_->GetNode(), event.position));
    OnDragEvent.Emit();
}

void ScrollView::OnDragEnd(const PointerEvent& event) {
    if (IsLeft(event)) EndDrag();
}

void ScrollView::EndDrag() {
    motion_.EndDrag();
    dragRelay_.reset();
    // Measured before OnEndDragEvent, whose handlers may change the list. A positive value would
    // move the content up, so its top was pulled below the view's top; a negative one means that
    // its end was pushed too high.
    const float correction = ScrollBounds::Of(*this).Correction(1, 0);
    OnEndDragEvent.Emit();
    if (correction > 0) OnDropRefresh.Emit();
    if (correction < 0) OnPullRefresh.Emit();
}

void ScrollView::OnWheel(const PointerEvent& event) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    motion_.TurnWheel(event.wheel);
}

void ScrollView::OnLateUpdate() {
    // Nobody is left to tell of the release.
    if (HasLostDragRelay()) EndDrag();
    // Asks again on every update until the build is requested, so that OnLayoutComplete gets to
    // see the viewport once it has a size.
    if (state_ == ListState::Waiting) LayoutPass::RequestHooks(*this);
    if (!Content()) return;
    EnsureLayoutHasRebuilt();
    bars_.UpdateVisibility(ScrollBounds::Of(*this));
    if (!IsActive()) return;

    // The order matters: the position moves first, is then compared with the last one announced,
    // and the items are fitted to it last, so they do not trail by a frame.
    motion_.Advance();
    AnnounceMovement();
    items_.UpdatePosition();
}

void ScrollView::AnnounceMovement() {
    const ScrollBounds bounds = ScrollBounds::Of(*this);
    // The new bounds are stored before anything is emitted, and an update without a change ends
    // here.
    if (std::exchange(previousBounds_, bounds) == bounds) return;
    bars_.Show(bounds, motion_.CalculateOffset());
    items_.ApplyScaleCurve();
    onValueChanged.Emit(NormalizedPosition());
}

void ScrollView::EnsureLayoutHasRebuilt() const {
    // OnAfterLayout sets the flag and OnDisable clears it, so a pass is forced only between
    // enabling and the first layout.
    if (!hasRebuiltLayout_) LayoutPass::Run();
}

void ScrollView::PlaceChildren(engine::Axis axis) {
    if (axis == engine::Axis::Horizontal) return bars_.FitViewport(GetNode());
    bars_.FitBars(GetNode());
    items_.FollowViewport();
}

void ScrollView::OnAfterLayout() {
    // Counts as announced already, so a shift that comes from layout alone does not emit
    // onValueChanged.
    previousBounds_ = ScrollBounds::Of(*this);
    bars_.Show(previousBounds_, Vec2(0));
    hasRebuiltLayout_ = true;
}

void ScrollView::OnLayoutComplete() {
    if (state_ != ListState::Waiting || !IsActive()) return;
    // A viewport of 400 by 0 keeps the list waiting, while one of 400 by 600 starts it.
    if (const Vec2 size = viewPort_->Size(); size.x > 0 && size.y > 0) ResetList();
}

void ScrollView::HookItem(Node& item) {
    if (!onClickItem) return;
    EventTriggerListener& listener = EventTriggerListener::Get(item);
    const auto bind = [this](auto& signal, auto handler) {
        // Item objects are reused and may be hooked again; without this, one tap would be reported
        // several times.
        signal.DisconnectAll();
        signal.Connect(*this, handler);
    };
    bind(listener.onDown, [this](Node&) { OnItemDown(); });
    bind(listener.onUp, std::bind_front(&ScrollView::OnItemUp, this));
    // With this setting the list hooks the taps of its items but leaves their drags alone.
    if (IfTemplateDrag()) return;

    // The listener would keep to itself the drags that start on its item.
    bind(listener.onInitializePotentialDrag, std::bind_front(&ScrollView::OnDragPossible, this));
    // std::ref passes the listener itself, not a copy, so that HasLostDragRelay can watch the one
    // that delivers the drag.
    bind(listener.onBeginDrag, std::bind_front(&ScrollView::OnItemDragBegin, this, std::ref(listener)));
    bind(listener.onDrag, std::bind_front(&ScrollView::OnDrag, this));
    bind(listener.onEndDrag, std::bind_front(&ScrollView::OnDragEnd, this));
}

void ScrollView::OnItemDown() {
    // One press is remembered for the whole list, so the latest replaces the one before.
    itemPressPosition_ = Input::PointerPosition();
    itemPressTime_ = Clock::Now();
}

void ScrollView::OnItemUp(Node& item) {
    const float distance = glm::distance(itemPressPosition_, Input::PointerPosition());
    const bool wasQuick = Clock::Now() - itemPressTime_ < kTapSeconds;
    // A press that moved 3 pixels is a tap if released after 0.2 seconds, but not after 0.4, when
    // the limit is 0.5 pixels.
    const bool isTap = distance < (wasQuick ? kTapDistance : kStillDistance);
    // A copy, since the handler may replace itself.
    if (const auto report = isTap ? onClickItem : nullptr) report(item);
}

void ScrollView::OnItemDragBegin(Component& relay, const PointerEvent& event) {
    // Recorded under the same conditions as OnDragBegin applies, and before its event is emitted.
    // A drag that starts on the view itself has no relay.
    if (IsLeft(event) && IsActive()) dragRelay_ = relay;
    OnDragBegin(event);
}

bool ScrollView::HasLostDragRelay() const {
    // An empty optional means that no relay is in use, which is no loss. A set one is lost when
    // its component is gone or disabled.
    return dragRelay_ && !(*dragRelay_ && (*dragRelay_)->IsEnabled());
}

}  // namespace overture
