#pragma once

#include "launcher/controls/ScrollSettings.h"

namespace overture {

/// A scroll view's viewport and content at one moment, both in the viewport's space. A content that is
/// smaller than the view counts as of the view's size, grown away from its pivot. Axes are 0 for x, 1 for y.
struct ScrollBounds {
    /// All zero while the viewport or the content is absent.
    static ScrollBounds Of(const ScrollSettings& settings);

    /// How much of the content does not fit in the view.
    float Hidden(int axis) const { return content.Size()[axis] - view.Size()[axis]; }
    bool NeedsScrolling(int axis) const;
    /// From 0, where the content's left or lower end shows, to 1; beyond that when it is overscrolled.
    float NormalizedPosition(int axis) const;
    /// What would bring the content, once moved by `delta`, back to cover the view.
    float Correction(int axis, float delta) const;

    bool operator==(const ScrollBounds&) const = default;

    Bounds view, content;
};

}  // namespace overture
