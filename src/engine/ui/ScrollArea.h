#pragma once

#include "engine/scene/LayoutRect.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/ScrollBar.h"

namespace overture::engine {

/// Moves a content up and down within its parent, the viewport, by drag, fling, wheel or scroll bar.
/// The viewport is given a `Clip`. A content that is shorter than it stays at the top.
class ScrollArea final : public Component,
                         public DragListener,
                         public WheelListener,
                         public LayoutParticipant {
public:
    static void Describe(TypeBuilder<ScrollArea>& type);

    void SetContent(Ref<LayoutRect> content);

    /// 1 when the content's top shows, 0 at its bottom. Both lay the content out first, so they hold for a
    /// text that has only just been set.
    float VerticalPosition();
    void SetVerticalPosition(float position);

    void OnDragPossible(const PointerEvent& event) override;
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    /// With a "maxHeight": the content's height, up to that.
    std::optional<float> PreferredSize(Axis axis) override;
    void OnAfterLayout() override;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void Validate() const;

    /// Null without a content.
    const LayoutRect* Viewport() const;
    /// How far the content's top is above the viewport's, and the most that this can be.
    float Scrolled() const;
    float Range() const;
    void ScrollTo(float scrolled);

    Ref<LayoutRect> content_;
    Ref<ScrollBar> scrollBar_;
    std::optional<float> maxHeight_;
    /// While dragging: the pointer's height in the node's space.
    std::optional<float> grip_;
    float draggedThisFrame_ = 0;
    float velocity_ = 0;
};

}  // namespace overture::engine

namespace overture {
using engine::ScrollArea;
}
