#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/Bitmap.h"

namespace overture::engine {

struct Vertex {
    Vec3 position{0}, normal{0, 0, 1};
    Vec2 uv{0};
    Rgba color{255, 255, 255, 255};

    bool operator==(const Vertex&) const = default;
};

/// A stretch of a shape's indices.
struct IndexRange {
    std::size_t first = 0, count = 0;
};

/// Triangles, whose corners run counter-clockwise when seen from the front.
struct MeshShape {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    /// These are centred on the origin and one unit across. The quad faces +z; the cylinder stands along y.
    static MeshShape Quad();
    static MeshShape Cube();
    static MeshShape Sphere();
    static MeshShape Cylinder();

    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }

    bool operator==(const MeshShape&) const = default;
};

}  // namespace overture::engine
