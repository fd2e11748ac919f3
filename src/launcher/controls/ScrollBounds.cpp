/*
 * Measures viewport and content in one space and answers questions about them along an axis. Of
 * widens a content that is too small, so the other methods can treat it as one that just fits.
 */
#include "launcher/controls/ScrollBounds.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/system/System.h"

namespace overture {
namespace {

/// In units. Less than this is rounding, which must not read as being pulled past an edge.
constexpr float kTolerance = 0.001f;
constexpr float kLeastHidden = 0.01f;

}  // namespace

ScrollBounds ScrollBounds::Of(const ScrollSettings& settings) {
    if (!settings.Viewport() || !settings.Content()) return {};
    const Rect view = settings.Viewport()->LocalRect();
    ScrollBounds bounds{{Vec3(view.Min(), 0), Vec3(view.Max(), 0)},
                        settings.Content()->BoundsIn(settings.Viewport()->GetNode())};
    for (const int axis : {0, 1}) {
        // A content of 60 in a view of 100 lacks 40; with a pivot of 0.25, 10 are added below its
        // lower end and 30 above its upper one.
        const float lacking = std::max(-bounds.Hidden(axis), 0.0f);
        const float pivot = settings.Content()->Pivot()[axis];
        bounds.content.min[axis] -= lacking * pivot;
        bounds.content.max[axis] += lacking * (1 - pivot);
    }
    return bounds;
}

bool ScrollBounds::NeedsScrolling(int axis) const {
    return Hidden(axis) > kLeastHidden || !engine::System::IsPlaying();
}

float ScrollBounds::NormalizedPosition(int axis) const {
    const float passed = view.min[axis] - content.min[axis];
    // A view from 0 to 200 over a content from -100 to 300 has passed 100 of 200 hidden units,
    // which gives 0.5. With nothing hidden there is no such ratio, and the result is one of the
    // two ends.
    if (Hidden(axis) > kTolerance) return passed / Hidden(axis);
    return passed > kTolerance ? 1 : 0;
}

float ScrollBounds::Correction(int axis, float delta) const {
    // With a view from 0 to 200 and a content from 0 to 400, a `delta` of 30 opens a gap at the
    // lower end, and the result is -30.
    const float atMin = view.min[axis] - (content.min[axis] + delta);
    const float atMax = view.max[axis] - (content.max[axis] + delta);
    return atMin < -kTolerance ? atMin : atMax > kTolerance ? atMax : 0;
}

}  // namespace overture
