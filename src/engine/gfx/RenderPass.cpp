/*
 * Registers the named moments of a camera's frame with the reflection.
 */
#include "engine/gfx/RenderPass.h"

#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void Describe(TypeBuilder<PassEvent>& type) {
    using enum PassEvent;
    // An event added to the enumeration needs an entry here too. Numbers in between, such as 350,
    // have no name.
    type.Enumerator("BeforeOpaques", BeforeOpaques)
        .Enumerator("AfterOpaques", AfterOpaques)
        .Enumerator("AfterBackground", AfterBackground)
        .Enumerator("BeforeTransparents", BeforeTransparents)
        .Enumerator("AfterTransparents", AfterTransparents)
        .Enumerator("BeforePostProcessing", BeforePostProcessing)
        .Enumerator("AfterPostProcessing", AfterPostProcessing);
}

}  // namespace overture::engine
