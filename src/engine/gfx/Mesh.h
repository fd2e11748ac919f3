#pragma once

#include <memory>
#include <string_view>

#include "engine/gfx/MeshShape.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Asset.h"

namespace overture::engine {

class DeviceMesh;

/// A shape to draw. The device gets it when it is first drawn, and again after a change. Main thread only.
class Mesh final : public Asset {
public:
    static void Describe(TypeBuilder<Mesh>& type);

    explicit Mesh(MeshShape shape = {});
    ~Mesh() override;

    /// "Overture/Quad", "Overture/Cube", "Overture/Sphere" or "Overture/Cylinder". Null for any other name.
    static std::shared_ptr<Mesh> Shipped(std::string_view name);

    const MeshShape& Shape() const { return shape_; }
    /// Throws `OutOfRangeError` for an index without a vertex.
    void SetShape(MeshShape shape);

    /// There must be a device.
    const DeviceMesh& OnDevice();

private:
    MeshShape shape_;
    std::unique_ptr<DeviceMesh> onDevice_;
    bool changed_ = true;
};

}  // namespace overture::engine
