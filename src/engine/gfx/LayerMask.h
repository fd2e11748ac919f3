#pragma once

#include <cstdint>
#include <string_view>

#include "engine/reflect/Value.h"

namespace overture::engine {

/// A set of layers. By default all of them.
struct LayerMask {
    static void Describe(TypeBuilder<LayerMask>& type);

    /// Reads names and numbers of layers, joined by commas; the empty text is no layer at all.
    /// Throws `ArgumentError` for a layer that there is not.
    static LayerMask Parse(std::string_view text);

    bool Contains(int layer) const { return (bits >> layer & 1) != 0; }

    std::uint32_t bits = ~0U;
};

}  // namespace overture::engine
