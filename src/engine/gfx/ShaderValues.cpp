/*
 * Keeps uniform values by name, in one map for each kind, and finds numbers by trying those maps
 * in turn. The global set is an ordinary object of the same class, made on the first call.
 */
#include "engine/gfx/ShaderValues.h"

#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void ShaderValues::Describe(TypeBuilder<ShaderValues>& type) {
    type.Field("floats", &ShaderValues::floats_).Private();
    type.Field("vectors", &ShaderValues::vectors_).Private();
    type.Field("colors", &ShaderValues::colors_).Private();
    type.Field("textures", &ShaderValues::textures_).Private();
}

ShaderValues& ShaderValues::Global() {
    static ShaderValues global;
    return global;
}

void ShaderValues::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // Null is stored under the name, not erased; FindTexture returns null either way.
    textures_[name] = std::move(texture);
}

std::optional<Vec4> ShaderValues::FindVector(std::string_view name) const {
    // With a float 0.5 from a file the result is (0.5, 0, 0, 0). After SetFloat with 2 it is (2,
    // 0, 0, 0), and the file's value stays hidden.
    if (const auto found = vectors_.find(name); found != vectors_.end()) return found->second;
    if (const auto found = floats_.find(name); found != floats_.end()) return Vec4(found->second, 0, 0, 0);
    if (const auto found = colors_.find(name); found != colors_.end()) {
        const Color& color = found->second;
        return Vec4(color.r, color.g, color.b, color.a);
    }
    return std::nullopt;
}

std::shared_ptr<Texture> ShaderValues::FindTexture(std::string_view name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

}  // namespace overture::engine
