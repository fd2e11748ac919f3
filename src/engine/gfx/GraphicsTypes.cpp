/*
 * Tells the asset system how shaders, materials and meshes are found, and lists the graphics
 * components for a module. Shaders have an extension, a decoder and shipped names; materials have
 * only an extension, and meshes only shipped names.
 */
#include "engine/gfx/GraphicsTypes.h"

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshView.h"
#include "engine/gfx/PipelineSettings.h"
#include "engine/reflect/Module.h"
#include "engine/scene/AssetSource.h"

namespace overture::engine {
namespace {

std::shared_ptr<Shader> DecodeShader(const AssetFile& file) {
    try {
        return std::make_shared<Shader>(DecodeText(file.content));
    } catch (const FormatError& error) {
        // The error from the text does not say which file it came from, so it is thrown again with
        // the path in front.
        throw FormatError("{}: {}", file.path, error.Message());
    }
}

}  // namespace

void RegisterGraphicsFormats() {
    AssetFormat::Register(TypeOf<Shader>(), {.extensions = {std::string(Shader::kExtension)},
                                             .decode = DecodeShader,
                                             .shipped = Shader::Shipped});
    AssetFormat::Register(TypeOf<Material>(), {.extensions = {std::string(Material::kExtension)}});
    AssetFormat::Register(TypeOf<Mesh>(), {.shipped = Mesh::Shipped});
}

void ListGraphicsTypes(Module& module) {
    module.Add<Camera, MeshView, PipelineChoice>();
}

}  // namespace overture::engine
