#pragma once

#include <memory>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/scene/Component.h"

namespace overture::engine {

/// Shows a mesh at its node, to every camera that sees the node's layer.
class MeshView final : public Component {
public:
    static void Describe(TypeBuilder<MeshView>& type);

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    /// Lower layers are drawn first, whatever their materials' queues.
    int sortingLayer = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace overture::engine
