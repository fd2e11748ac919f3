#pragma once

#include <cstdint>

#include "launcher/controls/ScrollSettings.h"

namespace overture {

/// The arithmetic of a scroll view's lines, for the settings of one moment. Places are measured from the
/// content's top left corner, y upwards.
///
/// Margins and gaps enter the two directions in ways that are not symmetric. Screens are tuned to that.
class ScrollGrid {
public:
    /// Throws `InvalidOperationError` without margins, and when the lines would have no extent.
    explicit ScrollGrid(const ScrollSettings& settings);

    /// An index brought into 0 ... count - 1, so that -1 is the last. 0 when there is nothing to count.
    static std::int64_t GetLoopPosition(std::int64_t index, std::int64_t count);

    /// How many item objects cover the view wherever the content stands. Throws for an absurd number.
    std::int64_t WindowSize(Vec2 viewSize) const;
    Vec2 ContentSize(Vec2 viewSize) const;
    Vec2 ItemCenter(std::int64_t virtualIndex) const;

    /// The first visible line while the content is at that position.
    std::int64_t GetLoopIndex(Vec2 position, float offset = 0) const;
    /// The line that has least far to go to the view's edge.
    std::int64_t NearestLine(Vec2 position) const;
    /// The line to scroll to for an index. In a loop it is the occurrence closest to the current line.
    std::int64_t GetClosestLoopIndex(std::int64_t index, std::int64_t currentLine) const;
    /// The content's position that shows the line first.
    Vec2 PositionOf(std::int64_t line) const;

private:
    bool IsVertical() const { return axis_ == 1; }
    float GetCellSize() const { return itemSize_[axis_] + space_[axis_]; }
    std::int64_t TotalLines() const { return (count_ + perLine_ - 1) / perLine_; }
    /// What comes before the first line. A loop has no first line.
    float LeadingMargin() const { return loop_ ? 0 : IsVertical() ? margin_.top : margin_.left; }

    int axis_;
    Vec2 itemSize_, space_;
    ScrollMargins margin_;
    std::int64_t count_, perLine_;
    bool loop_;
};

}  // namespace overture
