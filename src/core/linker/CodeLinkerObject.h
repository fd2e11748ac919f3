#pragma once

#include "engine/scene/Component.h"

namespace overture {

/// Marks a node that a page's binding code refers to. It does nothing itself.
class CodeLinkerObject final : public Component {};

}  // namespace overture
