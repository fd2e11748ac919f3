#pragma once

#include <concepts>
#include <optional>

#include "engine/scene/Node.h"
#include "engine/ui/Axis.h"

namespace overture::engine {

/// A running component takes part in the layout by deriving from this as well.
class LayoutParticipant {
public:
    /// The extent that the node's content needs. A height may depend on the node's present width.
    virtual std::optional<float> PreferredSize(Axis) { return std::nullopt; }

    // Called in every pass, from the canvas down: first for all widths, then for all heights.

    virtual void SizeSelf(Axis) {}
    virtual void PlaceChildren(Axis) {}
    /// The node's size is not what it was in the pass before.
    virtual void OnResized() {}

    // Called only in the pass that follows a `LayoutPass::RequestHooks`.

    virtual void OnBeforeLayout() {}
    virtual void OnAfterLayout() {}
    /// When all have had their `OnAfterLayout`.
    virtual void OnLayoutComplete() {}

protected:
    ~LayoutParticipant() = default;

private:
    friend class LayoutPass;

    void NoteSize(Vec2 size);

    std::optional<Vec2> lastSize_;
};

/// Sizes and places the active nodes of every canvas, once a frame after the late updates.
///
/// All of them are laid out every time, so nothing has to be marked as changed; what is costly, such as the
/// wrapping of a text, is cached by its owner. What a participant throws is logged. Needs no graphics
/// device. Main thread only.
class LayoutPass {
public:
    /// Runs a whole pass now. Does nothing inside a pass.
    static void Run();
    static bool IsRunning();

    /// Lays out one node and all below it now, inside a pass or not.
    static void Arrange(Node& node);

    /// Has the next pass call the component's three hooks, once, if it is running then.
    template <class T>
        requires std::derived_from<T, Component> && std::derived_from<T, LayoutParticipant>
    static void RequestHooks(T& component) {
        RequestHooks(component, component);
    }

    /// What the first of the node's participants that has an answer prefers.
    static std::optional<float> PreferredSize(const Node& node, Axis axis);

private:
    static void RequestHooks(Component& component, LayoutParticipant& participant);
    static void Arrange(Node& node, Axis axis);
};

}  // namespace overture::engine
