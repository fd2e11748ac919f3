#pragma once

#include "engine/gfx/MeshShape.h"
#include "engine/gfx/device/DeviceObject.h"

namespace overture::engine {

/// A mesh's vertices and triangles on the device.
class DeviceMesh {
public:
    DeviceMesh();

    void Upload(const MeshShape& shape);
    /// Draws with the program and the state that are set.
    void Draw(IndexRange range) const;

private:
    DeviceObject layout_{DeviceObject::Kind::VertexArray};
    DeviceObject vertices_{DeviceObject::Kind::Buffer}, indices_{DeviceObject::Kind::Buffer};
};

}  // namespace overture::engine
