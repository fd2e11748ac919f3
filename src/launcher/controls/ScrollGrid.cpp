/*
 * Turns a scroll view's settings into geometry, and content positions back into lines. The
 * constructor copies what it needs, so a grid has to be built anew once the settings change.
 * Vectors are indexed by the motion axis, which lets one formula serve both directions; signs are
 * settled last, since the content moves up or to the left as the list advances.
 */
#include "launcher/controls/ScrollGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"

namespace overture {
namespace {

/// Beyond this many objects in view, the item size is a mistake, and making them would hang the game.
constexpr double kMostItemObjects = 10'000;
/// Keeps a line's number, and with that an item's, within its type.
constexpr double kFarthestLine = 1e9;

}  // namespace

ScrollGrid::ScrollGrid(const ScrollSettings& settings)
    : axis_(settings.MotionAxis()),
      itemSize_(settings.ItemSize()),
      space_(settings.Space()),
      count_(settings.NumItems()),
      perLine_(settings.FixedCount()),
      loop_(settings.Loop()) {
    if (!settings.Margin()) throw InvalidOperationError("[ScrollView] the margins are not set");
    margin_ = *settings.Margin();
    // The cell size is a divisor below. The negated test also catches NaN, and a negative gap
    // passes if it is smaller than the item.
    if (!(itemSize_[axis_] > 0 && GetCellSize() > 0)) {
        throw InvalidOperationError("[ScrollView] an item has no size: {} with a space of {}",
                                    itemSize_[axis_], space_[axis_]);
    }
}

std::int64_t ScrollGrid::GetLoopPosition(std::int64_t index, std::int64_t count) {
    // `%` keeps the index's sign: -1 of 5 gives -1 first, and 4 once the count is added.
    return count == 0 ? 0 : (index % count + count) % count;
}

std::int64_t ScrollGrid::WindowSize(Vec2 viewSize) const {
    // A content that stands between lines shows one more: a view of 250 with cells of 100 needs 3,
    // but scrolled by 90 it touches 4.
    const double lines = std::ceil(std::max(viewSize[axis_], 0.0f) / GetCellSize()) + 1;
    const double size = lines * static_cast<double>(perLine_);
    if (!(size <= kMostItemObjects))
        throw InvalidOperationError("[ScrollView] {} items would be in view", size);
    return static_cast<std::int64_t>(size);
}

Vec2 ScrollGrid::ContentSize(Vec2 viewSize) const {
    Vec2 cells(perLine_);
    cells[axis_] = static_cast<float>(TotalLines());
    const Vec2 margins(margin_.left + margin_.right, margin_.top + margin_.bottom);
    Vec2 size = itemSize_ * cells + margins + space_ * (cells - 1.0f);
    const int across = 1 - axis_;
    size[across] = std::max(size[across], viewSize[across]);
    return size;
}

Vec2 ScrollGrid::ItemCenter(std::int64_t virtualIndex) const {
    // The column is never negative, so the division below is exact: index -1 with 3 in a line is
    // column 2 of line -1.
    const std::int64_t column = GetLoopPosition(virtualIndex, perLine_);
    const std::int64_t line = (virtualIndex - column) / perLine_;
    Vec2 cell(column);
    cell[axis_] = static_cast<float>(line);
    const Vec2 distance = (cell + 0.5f) * itemSize_ + cell * space_;
    return IsVertical() ? Vec2(distance.x + margin_.left, -distance.y - LeadingMargin())
                        : Vec2(distance.x + LeadingMargin(), -distance.y + margin_.top);
}

std::int64_t ScrollGrid::GetLoopIndex(Vec2 position, float offset) const {
    // Rounding keeps a content resting at 99.9999 from counting as before a line at 100.
    const double scrolled = std::nearbyint(position[axis_]) * (IsVertical() ? 1 : -1) + offset;
    const double line = std::floor((scrolled - LeadingMargin()) / GetCellSize());
    return static_cast<std::int64_t>(std::fmin(std::fmax(line, loop_ ? -kFarthestLine : 0), kFarthestLine));
}

std::int64_t ScrollGrid::NearestLine(Vec2 position) const {
    const std::int64_t line = GetLoopIndex(position, GetCellSize() / 2);
    return loop_ ? line : std::min(line, TotalLines() - 1);
}

std::int64_t ScrollGrid::GetClosestLoopIndex(std::int64_t index, std::int64_t currentLine) const {
    const std::int64_t wanted = GetLoopPosition(index, count_);
    if (!loop_) return wanted;
    std::int64_t distance = wanted - GetLoopPosition(currentLine, count_);
    if (std::abs(distance) > count_ / 2) distance += distance > 0 ? -count_ : count_;
    return currentLine + distance;
}

Vec2 ScrollGrid::PositionOf(std::int64_t line) const {
    const auto lines = static_cast<float>(line);
    const float distance = itemSize_[axis_] * lines + space_[axis_] * (lines - 1) + LeadingMargin();
    return IsVertical() ? Vec2(0, distance) : Vec2(-distance, 0);
}

}  // namespace overture
