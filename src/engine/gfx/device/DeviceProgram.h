#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/gfx/device/DeviceObject.h"

namespace overture::engine {

/// One pass of a shader under one set of keywords, compiled and linked with the engine's vertex stage.
class DeviceProgram {
public:
    /// A uniform that materials and globals can set: a texture, or one to four floats.
    struct Uniform {
        std::string name;
        int location = -1;
        int floatCount = 0;
        /// Of a texture.
        int unit = -1;

        bool IsTexture() const { return unit >= 0; }
    };

    /// Throws `FormatError` with the compiler's words.
    explicit DeviceProgram(std::string_view fragmentSource);

    std::span<const Uniform> Uniforms() const { return uniforms_; }

    void Use(const Mat4& model, const Mat4& viewProjection, Vec2 targetSize) const;
    /// After `Use`.
    static void Set(const Uniform& uniform, Vec4 value);

private:
    void ListUniforms();

    DeviceObject program_{DeviceObject::Kind::Program};
    std::vector<Uniform> uniforms_;
    int model_ = -1, viewProjection_ = -1, targetSize_ = -1;
};

}  // namespace overture::engine
