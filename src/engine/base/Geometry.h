#pragma once

#include <string_view>

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>

// In every space x runs to the right and y upwards.

namespace overture::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// A rectangle by its minimum corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 min{0}, max{0};

    static Bounds At(Vec3 point) { return {point, point}; }

    Vec3 Center() const { return (min + max) / 2.0f; }
    Vec3 Size() const { return max - min; }
    void Include(Vec3 point);
    /// Touching counts.
    bool Intersects(const Bounds& other) const;

    bool operator==(const Bounds&) const = default;
};

/// Red, green, blue and opacity, not premultiplied, from 0 to 1 on a screen. White by default.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// Reads "#RRGGBB" or "#RRGGBBAA". Throws `FormatError` for anything else.
    static Color Parse(std::string_view text);

    bool operator==(const Color&) const = default;
};

}  // namespace overture::engine

namespace overture {
using engine::Bounds, engine::Color, engine::Mat4, engine::Quat, engine::Rect, engine::Vec2, engine::Vec3,
    engine::Vec4;
}
