#pragma once

#include "engine/reflect/Value.h"

namespace overture::engine {

enum class Axis { Horizontal, Vertical };

void Describe(TypeBuilder<Axis>& type);

/// Which component of a vector lies along the axis.
constexpr int IndexOf(Axis axis) {
    return static_cast<int>(axis);
}

}  // namespace overture::engine
