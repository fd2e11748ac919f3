/*
 * Registers both axes with the type builder, each under its own name.
 */
#include "engine/ui/Axis.h"

#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void Describe(TypeBuilder<Axis>& type) {
    type.Enumerator("Horizontal", Axis::Horizontal).Enumerator("Vertical", Axis::Vertical);
}

}  // namespace overture::engine
