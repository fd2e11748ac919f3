/*
 * Reuses a small set of item objects for a list of any length, by binding them to new indexes as
 * the content moves. Fitting measures the window and the content, binding gives objects their
 * indexes and places, and presenting switches them on or off and emits the renders. The last two
 * are linked by a counter that each completed binding raises. A handler that calls back in during
 * a render therefore only binds, and the outer presenting pass picks the change up.
 */
#include "launcher/controls/ScrollItems.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ScopeExit.h"
#include "launcher/controls/ScrollGrid.h"

namespace overture {
namespace {

/// A render handler that changes the list makes more to render. What is left after this waits a frame.
constexpr int kMostRenderRounds = 3;

}  // namespace

void ScrollItems::Fit() {
    FitTo(settings_.Viewport()->Size(), true);
}

void ScrollItems::FollowViewport() {
    if (!CanPlace()) return;
    if (const Vec2 viewSize = settings_.Viewport()->Size(); viewSize != fittedViewSize_)
        FitTo(viewSize, false);
}

void ScrollItems::FitTo(Vec2 viewSize, bool forceRender) {
    const ScrollGrid grid(settings_);
    // Settings that make the grid throw do so before anything is stored, so the previous fit
    // stays. The view size must be stored before `Bind`, which does no placing without it.
    windowSize_ = grid.WindowSize(viewSize);
    fittedViewSize_ = viewSize;
    settings_.Content()->SetSizeOffset(grid.ContentSize(viewSize));
    Bind(forceRender);
    Present();
}

void ScrollItems::UpdatePosition() {
    if (!CanPlace()) return;
    const bool lostOne = std::ranges::any_of(items_, [](const ItemInfo& item) { return !item.transform; });
    if (lostOne ||
        ScrollGrid(settings_).GetLoopIndex(settings_.Content()->AnchoredPosition()) != currentLine_) {
        Bind(false);
    }
    // Needed even when nothing was bound, for renders that an earlier call left over. With none
    // pending it does nothing.
    Present();
}

void ScrollItems::Refresh() {
    Bind(true);
    Present();
}

void ScrollItems::Unbind() {
    for (ItemInfo& item : items_) item.virtualIndex.reset();
}

void ScrollItems::Clear() {
    fittedViewSize_.reset();
    // The list is emptied before the objects are switched off, so a call back into this class
    // would not find it half cleared.
    for (const ItemInfo& item : std::exchange(items_, {})) {
        if (!item.transform) continue;
        pool_.emplace_back(item.transform->GetNode());
        item.transform->GetNode().SetActive(false);
    }
}

void ScrollItems::ApplyScaleCurve() const {
    if (!settings_.ScaleCurve() || !CanPlace()) return;
    const int axis = settings_.MotionAxis();
    const LayoutRect& viewport = *settings_.Viewport();
    const float viewSize = viewport.Size()[axis];
    if (viewSize <= 0) return;
    for (const ItemInfo& item : items_) {
        if (!item.active || !item.transform) continue;
        // The distance is in view sizes: a center 300 units from the origin of a view of 600 takes
        // the curve's value at 0.5.
        const float distance =
            std::abs(item.transform->BoundsIn(viewport.GetNode()).Center()[axis]) / viewSize;
        item.transform->GetNode().SetLocalScale(Vec3(settings_.ScaleAnimation().Evaluate(distance)));
    }
}

void ScrollItems::Supply() {
    std::erase_if(items_, [](const ItemInfo& item) { return !item.transform; });
    // A loop fills the window even with fewer items than places, so one index may show several
    // times.
    const std::int64_t wanted =
        settings_.Loop() ? windowSize_ : std::min<std::int64_t>(windowSize_, settings_.NumItems());
    // The number is fixed beforehand, so a failing `CreateItem` can't keep this going forever. The
    // other conditions are tested each time because making an object may run game code.
    for (auto lacking = wanted - std::ssize(items_); lacking > 0 && settings_.Template() && CanPlace();
         --lacking) {
        if (const Ref<LayoutRect> rect = CreateItem()) items_.push_back({rect});
    }
}

Ref<LayoutRect> ScrollItems::CreateItem() {
    Ref<Node> node;
    // Entries that are gone or have no layout are dropped on the way. The step pops the accepted
    // one too.
    for (; !pool_.empty() && !(node && node->Layout()); pool_.pop_front()) node = pool_.front();
    if (!node || !node->Layout()) node = settings_.Template()->GetNode().Copy(settings_.Content()->GetNode());
    if (node) node->SetActive(false);
    if (!node) return {};

    node->SetParent(settings_.Content()->GetNode());
    node->SetLocalPosition(Vec3(0));
    LayoutRect& rect = *node->Layout();
    // Anchored at the content's top left corner and held by its middle, an object can take
    // `ItemCenter` as its position unchanged.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot(Vec2(0.5f));
    adopt_(*node);
    return rect;
}

void ScrollItems::Bind(bool forceRender) {
    Supply();
    if (!CanPlace()) return;
    const ScrollGrid grid(settings_);
    const std::int64_t count = settings_.NumItems();
    currentLine_ = grid.GetLoopIndex(settings_.Content()->AnchoredPosition());
    const std::int64_t start = currentLine_ * settings_.FixedCount();
    const bool isEndless = settings_.Loop() && count > 0;
    // Near the end there are fewer places than the window has: item 8 of 10 in front leaves 2. An
    // empty loop has none.
    const std::int64_t remaining = isEndless ? windowSize_ : count - std::max<std::int64_t>(start, 0);
    taken_.assign(std::clamp<std::int64_t>(remaining, 0, windowSize_), false);

    // Objects still in the window keep their index and aren't rendered again. With 4 places and
    // the start going from 0 to 1, only the object of index 0 is freed, and it takes index 4. An
    // unbound one gets place -1 and so is freed too.
    for (ItemInfo& item : items_) {
        const std::int64_t place = item.virtualIndex.value_or(start - 1) - start;
        item.active = item.active && place >= 0 && place < std::ssize(taken_);
        item.renderable = item.active && (item.renderable || forceRender);
        if (item.active) taken_[place] = true;
    }

    auto vacant = taken_.begin();
    for (ItemInfo& item : items_) {
        if (!item.active) {
            vacant = std::find(vacant, taken_.end(), false);
            // Surplus objects stay inactive, and `Present` switches them off.
            if (vacant == taken_.end()) continue;
            item.virtualIndex = start + (vacant++ - taken_.begin());
            item.active = item.renderable = true;
        }
        // Also for an object that stays, since the count or the grid may have changed.
        item.actualIndex = static_cast<int>(ScrollGrid::GetLoopPosition(*item.virtualIndex, count));
        if (item.transform) item.transform->SetAnchoredPosition(grid.ItemCenter(*item.virtualIndex));
    }
    ApplyScaleCurve();
    ++bindings_;
}

void ScrollItems::Present() {
    if (std::exchange(presenting_, true)) return;
    const engine::ScopeExit finish([this] { presenting_ = false; });

    for (int round = 0; round < kMostRenderRounds && presentedBindings_ != bindings_; ++round) {
        // Noted before the round, so that a binding made by a handler leaves the counters
        // different and brings another round.
        const std::uint64_t bindings = bindings_;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            // Holds the object itself, since the list may change during the calls below. The flag
            // is cleared before the handler runs, so a new request made there is not lost.
            const Ref<LayoutRect> rect = items_[i].transform;
            if (rect) rect->GetNode().SetActive(items_[i].active);
            if (i < items_.size() && std::exchange(items_[i].renderable, false) && rect) {
                render_.Emit(items_[i].actualIndex, rect->GetNode());
            }
        }
        presentedBindings_ = bindings;
    }
}

}  // namespace overture
