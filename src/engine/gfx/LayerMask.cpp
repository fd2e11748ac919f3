/*
 * Turns text such as a comma-separated list into a set of layers, one bit for each.
 */
#include "engine/gfx/LayerMask.h"

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Layers.h"

namespace overture::engine {

void LayerMask::Describe(TypeBuilder<LayerMask>& type) {
    type.Field("bits", &LayerMask::bits).Method("Parse", &LayerMask::Parse);
}

LayerMask LayerMask::Parse(std::string_view text) {
    LayerMask mask{0};
    if (IsBlank(text)) return mask;
    for (const std::string& piece : Split(text, ",")) {
        const std::string_view name = Trim(piece);
        // A name goes before a number, so a layer that is named "3" wins over layer 3. Text that
        // is neither becomes -1 and fails the range check.
        const int layer = Layers::Find(name).value_or(TryParse<int>(name).value_or(-1));
        if (layer < 0 || layer >= Layers::kCount) throw ArgumentError("there is no layer \"{}\"", name);
        // Layers 0 and 3 give 1 | 8 = 9; a layer listed twice changes nothing.
        mask.bits |= 1U << layer;
    }
    return mask;
}

}  // namespace overture::engine
