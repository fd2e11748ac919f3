/*
 * Gives both components to the reflection; the clip has no fields, as its presence on a node says
 * it all.
 */
#include "engine/ui/Groups.h"

#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void OpacityGroup::Describe(TypeBuilder<OpacityGroup>& type) {
    type.Base<Component>()
        .Field("opacity", &OpacityGroup::opacity_)
        .Field("takesPointer", &OpacityGroup::takesPointer_);
}

void Clip::Describe(TypeBuilder<Clip>& type) {
    type.Base<Component>();
}

}  // namespace overture::engine
