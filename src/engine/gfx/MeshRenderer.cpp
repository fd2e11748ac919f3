/*
 * Lists each mesh renderer among the running ones while it is enabled, in the order of enabling.
 * The list holds bare pointers, so OnDisable must take out what OnEnable added.
 */
#include "engine/gfx/MeshRenderer.h"

#include "engine/gfx/Running.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<Component>()
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("sortingLayer", &MeshRenderer::sortingLayer);
}

void MeshRenderer::OnEnable() {
    Running<MeshRenderer>().push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(Running<MeshRenderer>(), this);
}

}  // namespace overture::engine
