/*
 * Holds a shader with its keywords and turns one pass of it into a PreparedPass. Prepare picks the
 * program for the current keywords and copies the values that its uniforms ask for, so drawing
 * needs nothing more from the material.
 */
#include "engine/gfx/Material.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/gfx/device/DeviceProgram.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void Material::Describe(TypeBuilder<Material>& type) {
    type.Base<Asset>().Base<ShaderValues>();
    type.Field("shader", &Material::shader_).Private();
    type.Field("queue", &Material::queue_).Private();
    type.Field("keywords", &Material::keywords_).Private();
}

Material& Material::Required(const std::shared_ptr<Material>& material, std::string_view setting) {
    if (!material) throw NullValueError("no material is set as {}", setting);
    return *material;
}

Shader& Material::GetShader() const {
    if (!shader_) throw NullValueError("material \"{}\" has no shader", Name());
    return *shader_;
}

bool Material::HasKeyword(const std::string& keyword) const {
    return std::ranges::count(keywords_, keyword) > 0;
}

void Material::SetKeyword(const std::string& keyword, bool on) {
    // Erased even when it is to be switched on, so that a keyword set twice is still listed once.
    std::erase(keywords_, keyword);
    if (on) keywords_.push_back(keyword);
    // In one order, so that one set of keywords is compiled once.
    std::ranges::sort(keywords_);
}

PreparedPass Material::Prepare(int pass) const {
    PreparedPass prepared{.shader = shader_, .index = pass, .program = &GetShader().Program(pass, keywords_)};
    for (const DeviceProgram::Uniform& uniform : prepared.program->Uniforms()) {
        // A uniform without a value gets its entry too, because values are matched to uniforms by
        // position alone.
        prepared.values.push_back({FindVector(uniform.name), FindTexture(uniform.name)});
    }
    return prepared;
}

}  // namespace overture::engine
