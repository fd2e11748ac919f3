#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gfx/Texture.h"

namespace overture::engine {

/// Values for the uniforms of shaders, by name. Main thread only.
class ShaderValues {
public:
    static void Describe(TypeBuilder<ShaderValues>& type);

    /// What a shader gets where its material has no value. Where there is none here either, it gets zeros
    /// or a white texture.
    static ShaderValues& Global();

    void SetFloat(const std::string& name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetColor(const std::string& name, Color value) {
        SetVector(name, {value.r, value.g, value.b, value.a});
    }
    void SetVector(const std::string& name, Vec4 value) { vectors_[name] = value; }
    /// Null takes the value away.
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);

    /// A float is the first component of its vector.
    std::optional<Vec4> FindVector(std::string_view name) const;
    std::shared_ptr<Texture> FindTexture(std::string_view name) const;

private:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    // Only files fill the floats and the colours. What code sets is a vector, and is found first.
    ByName<Vec4> vectors_;
    ByName<float> floats_;
    ByName<Color> colors_;
    ByName<std::shared_ptr<Texture>> textures_;
};

}  // namespace overture::engine
