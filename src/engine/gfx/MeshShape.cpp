/*
 * Builds the basic shapes as triangles with normals and texture coordinates. Quad and Cube are put
 * together from flat faces by AddFace; Sphere and Cylinder describe half a cross-section, which
 * Revolve sweeps round the y axis.
 */
#include "engine/gfx/MeshShape.h"

#include <cmath>
#include <numbers>
#include <span>

#include <glm/geometric.hpp>

namespace overture::engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::uint32_t kSegments = 40;

// `normal` and `up` must be unit vectors at right angles, as their cross product gives the third
// side of the face. With normal +z and up +y, right is +x, and the corners run counter-clockwise
// from the lower left.
void AddFace(MeshShape& shape, Vec3 center, Vec3 normal, Vec3 up) {
    const Vec3 right = glm::cross(up, normal);
    const auto first = static_cast<std::uint32_t>(shape.vertices.size());
    for (const Vec2 uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        shape.vertices.push_back({center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal, uv});
    }
    shape.AddQuad(first, first + 1, first + 2, first + 3);
}

/// A point of an outline: x is the distance from the axis.
struct OutlinePoint {
    Vec2 position, normal;
};

/// Turns an outline, given from the bottom up, round the y axis.
MeshShape Revolve(std::span<const OutlinePoint> outline) {
    MeshShape shape;
    for (const OutlinePoint& point : outline) {
        // One vertex more than there are segments: the last lies where the first does, but has u =
        // 1 in place of 0, so the texture closes without a seam.
        for (std::uint32_t segment = 0; segment <= kSegments; ++segment) {
            const float turn = static_cast<float>(segment) / kSegments;
            const auto turned = [angle = 2 * kPi * turn](Vec2 flat) {
                return Vec3(flat.x * std::sin(angle), flat.y, flat.x * std::cos(angle));
            };
            const auto index = static_cast<std::uint32_t>(shape.vertices.size());
            shape.vertices.push_back(
                {turned(point.position), turned(point.normal), {turn, point.position.y + 0.5f}});
            // Each ring has 41 vertices, so the first ring and the first vertex of each later one
            // have nothing to join to. Vertex 42, the second of the second ring, makes the quad 0,
            // 1, 42, 41.
            if (index > kSegments && segment > 0) {
                shape.AddQuad(index - kSegments - 2, index - kSegments - 1, index, index - 1);
            }
        }
    }
    return shape;
}

}  // namespace

MeshShape MeshShape::Quad() {
    MeshShape shape;
    AddFace(shape, Vec3(0), {0, 0, 1}, {0, 1, 0});
    return shape;
}

MeshShape MeshShape::Cube() {
    MeshShape shape;
    for (const float side : {1.0f, -1.0f}) {
        for (const Vec3 normal : {Vec3(side, 0, 0), Vec3(0, side, 0), Vec3(0, 0, side)}) {
            // The top and bottom cannot use +y as up, since it is parallel to their normals; with
            // -z and +z their right side is +x.
            AddFace(shape, normal / 2.0f, normal, normal.y == 0 ? Vec3(0, 1, 0) : Vec3(0, 0, -side));
        }
    }
    return shape;
}

MeshShape MeshShape::Sphere() {
    constexpr std::uint32_t kRings = kSegments / 2;
    std::vector<OutlinePoint> outline;
    for (std::uint32_t ring = 0; ring <= kRings; ++ring) {
        // Runs from the bottom pole at 0 to the top pole at pi, the order that Revolve needs for
        // its winding.
        const float angle = kPi * ring / kRings;
        const Vec2 normal(std::sin(angle), -std::cos(angle));
        outline.push_back({normal / 2.0f, normal});
    }
    return Revolve(outline);
}

MeshShape MeshShape::Cylinder() {
    const Vec2 down(0, -1), out(1, 0), up(0, 1);
    // The rims are listed twice, once with each normal, so that the edges look sharp. The quads
    // between such twins have no area.
    const OutlinePoint outline[] = {{{0, -0.5f}, down},  {{0.5f, -0.5f}, down}, {{0.5f, -0.5f}, out},
                                    {{0.5f, 0.5f}, out}, {{0.5f, 0.5f}, up},    {{0, 0.5f}, up}};
    return Revolve(outline);
}

}  // namespace overture::engine
