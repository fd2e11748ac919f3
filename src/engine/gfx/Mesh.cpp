/*
 * Keeps a shape in memory and a copy of it on the device. SetShape checks and stores the shape and
 * marks it as changed; OnDevice uploads it on the next request, so several changes between two
 * draws cost one upload.
 */
#include "engine/gfx/Mesh.h"

#include <map>
#include <utility>

#include "engine/base/Error.h"
#include "engine/gfx/device/DeviceMesh.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void Mesh::Describe(TypeBuilder<Mesh>& type) {
    type.Base<Asset>();
}

Mesh::Mesh(MeshShape shape) {
    SetShape(std::move(shape));
}

// Defined here because the header only declares DeviceMesh, and a unique_ptr needs the whole type
// to delete it.
Mesh::~Mesh() = default;

std::shared_ptr<Mesh> Mesh::Shipped(std::string_view name) {
    struct Entry {
        MeshShape (*build)();
        std::shared_ptr<Mesh> mesh = nullptr;
    };
    static std::map<std::string_view, Entry> shipped{{"Overture/Quad", {MeshShape::Quad}},
                                                     {"Overture/Cube", {MeshShape::Cube}},
                                                     {"Overture/Sphere", {MeshShape::Sphere}},
                                                     {"Overture/Cylinder", {MeshShape::Cylinder}}};
    const auto found = shipped.find(name);
    if (found == shipped.end()) return nullptr;
    auto& [build, mesh] = found->second;
    // Built on first request and then shared: a SetShape on a shipped mesh changes it for everyone
    // who asked for that name.
    if (!mesh) mesh = std::make_shared<Mesh>(build());
    return mesh;
}

void Mesh::SetShape(MeshShape shape) {
    if (shape == shape_) return;
    // Checked before anything is stored, so a shape that is refused leaves the old one in place.
    for (const std::uint32_t index : shape.indices) {
        if (index >= shape.vertices.size()) {
            throw OutOfRangeError("a mesh of {} vertices has no vertex {}", shape.vertices.size(), index);
        }
    }
    shape_ = std::move(shape);
    changed_ = true;
}

const DeviceMesh& Mesh::OnDevice() {
    if (!onDevice_) onDevice_ = std::make_unique<DeviceMesh>();
    if (std::exchange(changed_, false)) onDevice_->Upload(shape_);
    return *onDevice_;
}

}  // namespace overture::engine
