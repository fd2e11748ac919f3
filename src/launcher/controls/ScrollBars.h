#pragma once

#include <array>
#include <functional>

#include "engine/base/Signal.h"
#include "launcher/controls/ScrollBounds.h"

namespace overture {

/// The two optional scroll bars of a scroll view: what they show, whether they show, and the room they take.
/// Axes are 0 for the horizontal bar, 1 for the vertical.
class ScrollBars {
public:
    explicit ScrollBars(const ScrollSettings& settings) : settings_(settings) {}

    /// Listens to the bars that the settings name now, and to no others.
    void Connect(const Ref<engine::Object>& owner, const std::function<void(float value, int axis)>& moved);
    void Disconnect();

    /// A handle shrinks by the `offset` that the content is pulled past its edge.
    void Show(const ScrollBounds& bounds, Vec2 offset) const;
    void UpdateVisibility(const ScrollBounds& bounds) const;

    /// For `AutoHideAndExpandViewport`: gives the viewport all of the view that no needed bar takes.
    void FitViewport(const Node& view) const;
    /// And each such bar the whole of its edge, but for the corner that the other needs.
    void FitBars(const Node& view) const;

private:
    struct Bar {
        const Ref<ScrollBar>& control;
        ScrollSettings::ScrollbarVisibility visibility;
        float spacing;
    };

    struct Subscription {
        Ref<ScrollBar> control;
        Connection connection{};
    };

    Bar BarOf(int axis) const;
    bool Expands(int axis, const Node& view) const;
    /// The bar's thickness and its spacing while it is needed, else 0.
    float RoomTakenBy(int axis) const;

    const ScrollSettings& settings_;
    std::array<Subscription, 2> subscriptions_;
};

}  // namespace overture
