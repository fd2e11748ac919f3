#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/scene/Node.h"
#include "launcher/controls/ScrollSettings.h"

namespace overture {

/// The item objects of a scroll view: makes as many as cover the view, and binds each to an index.
///
/// The game's code runs inside it, when an object wakes or is rendered, and may do anything to the view.
/// Hence its loops go by position and hold on to nothing across such a call.
class ScrollItems {
public:
    /// All of these are the view's, and outlive this. `adopt` sees each object that joins the list.
    ScrollItems(const ScrollSettings& settings, std::deque<Ref<Node>>& pool, const Signal<int, Node&>& render,
                std::function<void(Node&)> adopt)
        : settings_(settings), pool_(pool), render_(render), adopt_(std::move(adopt)) {}

    std::int64_t CurrentLine() const { return currentLine_; }
    /// Whether the objects have places: the list has been fitted, and its settings allowed it.
    bool IsLaidOut() const { return CanPlace(); }

    /// Sizes the content for the count, makes the objects that are lacking, and renders all that show.
    void Fit();
    /// Once fitted: fits again if the viewport's size has changed, but renders only what is newly bound.
    void FollowViewport();
    /// Binds objects anew if the first visible line has changed, or one of them was destroyed.
    void UpdatePosition();
    /// Binds and renders all that show.
    void Refresh();
    /// Makes the next binding take every object for unused.
    void Unbind();
    /// Switches all objects off and returns them to the pool.
    void Clear();
    void ApplyScaleCurve() const;

private:
    struct ItemInfo {
        Ref<LayoutRect> transform;
        /// The position in the list, which in a loop may be negative or beyond the count.
        std::optional<std::int64_t> virtualIndex;
        int actualIndex = 0;
        bool active = false;
        bool renderable = false;
    };

    bool CanPlace() const { return fittedViewSize_ && settings_.Content() && settings_.Viewport(); }
    void FitTo(Vec2 viewSize, bool forceRender);
    void Supply();
    Ref<LayoutRect> CreateItem();
    /// Decides what each object shows, and where.
    void Bind(bool forceRender);
    /// Switches the objects on and off as they are bound, and has them rendered.
    void Present();

    const ScrollSettings& settings_;
    std::deque<Ref<Node>>& pool_;
    const Signal<int, Node&>& render_;
    std::function<void(Node&)> adopt_;

    std::vector<ItemInfo> items_;
    /// Empty until `Fit`, and again after `Clear`.
    std::optional<Vec2> fittedViewSize_;
    std::int64_t windowSize_ = 0;
    std::int64_t currentLine_ = 0;
    /// For each place in the window whether an object has it. Kept for its memory.
    std::vector<bool> taken_;
    /// They differ while a binding has yet to be presented in full.
    std::uint64_t bindings_ = 0, presentedBindings_ = 0;
    bool presenting_ = false;
};

}  // namespace overture
