#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

// What the canvases show, as of the last layout pass. Needs no graphics device. Main thread only.

namespace overture::engine {

/// The frontmost node at a point of the screen that blocks the pointer or listens to it.
Ref<Node> NodeAt(Vec2 screenPoint);

/// The texts, from back to front, that are not empty, switched off, transparent, or clipped away altogether.
/// One that lies behind another page counts as visible.
std::vector<std::string> VisibleTexts();

/// A point of the screen at which a press reaches something with exactly this visible label: an interactable
/// control, an entry of an open drop-down, or any other `PressListener`. Of several, the frontmost.
std::optional<Vec2> FindPressable(std::string_view label);

}  // namespace overture::engine
