#pragma once

#include <functional>
#include <optional>

#include "launcher/controls/ScrollBounds.h"

namespace overture {

/// Moves a scroll view's content along its axis: by drag and wheel, coasting, springing back, and to a
/// target. It goes by unscaled time. Whatever moves the content needs the viewport and the content to exist.
class ScrollMotion {
public:
    /// `snapTarget` tells where a snap to the nearest line would take the content, or nothing when the list
    /// has no lines to snap to.
    ScrollMotion(const ScrollSettings& settings, std::function<std::optional<Vec2>()> snapTarget)
        : settings_(settings), snapTarget_(std::move(snapTarget)) {}

    /// In units a second.
    Vec2 velocity{0};

    /// Pointers are in the viewport's space.
    void BeginDrag(Vec2 pointer);
    void Drag(Vec2 pointer);
    void EndDrag() { drag_.reset(); }
    bool IsDragging() const { return drag_.has_value(); }

    void TurnWheel(Vec2 notches);
    void SetNormalizedPosition(float value, int axis);
    /// Eases to the position, or without one to the last that was given.
    void ScrollTo(std::optional<Vec2> end, float duration);

    /// Does one frame's moving.
    void Advance();
    /// What would bring the content, once moved by `delta`, back within its edges.
    Vec2 CalculateOffset(Vec2 delta = Vec2(0)) const;

private:
    struct DragStart {
        Vec2 pointer, content;
    };

    struct AutoScrollState {
        bool Enable = false;
        float Duration = 0;
        double StartTime = 0;
        Vec2 EndScrollPosition{0};
    };

    Vec2 Position() const { return settings_.Content()->AnchoredPosition(); }
    void SetContentAnchoredPosition(Vec2 position);
    /// Stops at the edges if the movement is `Clamped`.
    void MoveWithinLimits(Vec2 position);
    void AdvanceAutoScroll();
    void Coast(float frameTime);
    /// Eases to the nearest line, if there is one at which the content is within its edges.
    bool TrySnap();
    Vec2 SpringTowards(Vec2 target, float frameTime);

    const ScrollSettings& settings_;
    std::function<std::optional<Vec2>()> snapTarget_;
    std::optional<DragStart> drag_;
    AutoScrollState autoScrollState_;
    /// Where the last frame left the content.
    Vec2 previousPosition_{0};
};

}  // namespace overture
