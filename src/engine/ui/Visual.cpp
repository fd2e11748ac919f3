/*
 * Works out the colour a visual is painted in, as its own colour times the tint and the
 * placement's opacity, and leaves the shape to AddQuads.
 */
#include "engine/ui/Visual.h"

#include "engine/ui/Placement.h"

namespace overture::engine {

void Visual::Describe(TypeBuilder<Visual>& type) {
    type.Base<Component>().Field("color", &Visual::color_).Field("blocksPointer", &Visual::blocksPointer_);
}

void Visual::Paint(const Placement& placement, QuadList& quads) {
    const Color color{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
                      color_.a * tint_.a * placement.opacity};
    // A fully transparent visual adds no quads.
    if (color.a > 0) AddQuads(placement, color, quads);
}

}  // namespace overture::engine
