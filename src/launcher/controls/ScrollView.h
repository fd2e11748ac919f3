#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>

#include "engine/task/Task.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/Listeners.h"
#include "launcher/controls/ScrollBars.h"
#include "launcher/controls/ScrollItems.h"
#include "launcher/controls/ScrollMotion.h"
#include "launcher/controls/ScrollSettings.h"

namespace overture {

/// A list of any length that has only as many item objects as cover its view, and asks the game to fill one
/// whenever it comes to stand for another item. Main thread only; docs/controls.md tells how to set one up.
///
/// The list starts by itself, a frame after its viewport first has a size. Settings that leave no way to lay
/// it out throw `InvalidOperationError` from the call that needs them, or go to the log.
class ScrollView final : public Component,
                         public ScrollSettings,
                         public engine::DragListener,
                         public engine::WheelListener,
                         public engine::LayoutParticipant {
public:
    using ScrollRectEvent = Signal<Vec2>;
    using ScrollRenderEvent = Signal<int, Node&>;

    /// For `ScrollTo`: whichever line is nearest.
    static constexpr int kNearestLine = std::numeric_limits<int>::max();

    static void Describe(TypeBuilder<ScrollView>& type);

    /// Fill this object with that item. A handler may change the list, and even destroy the object.
    ScrollRenderEvent onItemRender;
    /// Reports taps on the objects that join the list after it is set: set it first, or call `ResetList`.
    std::function<void(Node&)> onClickItem;
    /// With the normalized position.
    ScrollRectEvent onValueChanged;
    Signal<> OnBegineDragEvent, OnDragEvent, OnEndDragEvent;
    /// A drag was released with the content pulled down past its top, or pushed up past its end.
    Signal<> OnDropRefresh, OnPullRefresh;
    /// Idle item objects, which are used before the template is copied again.
    std::deque<Ref<Node>> viewPool;

    // The list.

    /// Renders all items that show. Before the list has started, it only stores the count.
    void SetNumItems(std::uint32_t count);
    /// Turning it on without a template throws `NullValueError`.
    void SetLoop(bool loop);
    /// The list is empty from then until `SetNumItems` or `ResetList`.
    void SetTemplate(Ref<LayoutRect> itemTemplate);
    void SetViewport(Ref<LayoutRect> viewport);
    void SetHorizontalScrollbar(Ref<ScrollBar> bar);
    void SetVerticalScrollbar(Ref<ScrollBar> bar);

    /// Builds the list anew at the end of this frame, or of the next if it has not been built before.
    void ResetList();
    /// Renders all items that show.
    void RefreshList() { items_.Refresh(); }
    /// Makes the next change of line render every object, not only those that move.
    void InitVirtualItem() { items_.Unbind(); }
    /// Puts all item objects back into the pool.
    void ClearTemplate() { items_.Clear(); }

    // The motion.

    /// Eases the line of that number to the view's edge; in a loop, by the shorter way.
    void ScrollTo(int index, float duration);
    void BackTop() { ScrollTo(0, 1); }
    void StopMovement() { motion_.velocity = Vec2(0); }
    /// In units a second.
    Vec2 Velocity() const { return motion_.velocity; }
    void SetVelocity(Vec2 velocity) { motion_.velocity = velocity; }

    /// From 0, where the content's left or lower end shows, to 1.
    Vec2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(position, 0); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(position, 1); }

    // For the engine.

    void OnDragPossible(const PointerEvent& event) override;
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;
    void PlaceChildren(engine::Axis axis) override;
    void OnAfterLayout() override;
    void OnLayoutComplete() override;

private:
    enum class ListState { Waiting, Requested, Built };

    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    bool IsActive() const { return IsRunning() && Content() && Viewport(); }
    bool HasList() const;
    static Task<> RebuildAsync(Ref<ScrollView> view);
    void Rebuild();
    void ConnectBars();
    void EnsureLayoutHasRebuilt() const;
    void SetNormalizedPosition(float position, int axis);
    /// Where `ScrollTo` takes the content; nothing when there are no items.
    std::optional<Vec2> TargetOf(int index) const;
    /// A list that could not be laid out, or has no items, has no lines to snap to.
    std::optional<Vec2> SnapTarget() const;
    void AnnounceMovement();
    void EndDrag();

    void HookItem(Node& item);
    void OnItemDown();
    void OnItemUp(Node& item);
    void OnItemDragBegin(Component& relay, const PointerEvent& event);
    bool HasLostDragRelay() const;

    ScrollItems items_{*this, viewPool, onItemRender, [this](Node& item) { HookItem(item); }};
    ScrollMotion motion_{*this, [this] { return SnapTarget(); }};
    ScrollBars bars_{*this};
    ListState state_ = ListState::Waiting;
    bool hasRebuiltLayout_ = false;
    /// As last announced.
    ScrollBounds previousBounds_;
    /// The item's listener through which the present drag comes, if it does.
    std::optional<Ref<Component>> dragRelay_;
    Vec2 itemPressPosition_{0};
    double itemPressTime_ = 0;
};

}  // namespace overture
