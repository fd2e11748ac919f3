/*
 * Lists each mesh view among the running ones from OnEnable to OnDisable. The list holds bare
 * pointers in the order of enabling, so the two must stay paired.
 */
#include "engine/gfx/MeshView.h"

#include "engine/gfx/Running.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void MeshView::Describe(TypeBuilder<MeshView>& type) {
    type.Base<Component>()
        .Field("mesh", &MeshView::mesh)
        .Field("material", &MeshView::material)
        .Field("sortingLayer", &MeshView::sortingLayer);
}

void MeshView::OnEnable() {
    Running<MeshView>().push_back(this);
}

void MeshView::OnDisable() {
    std::erase(Running<MeshView>(), this);
}

}  // namespace overture::engine
