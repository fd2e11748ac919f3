#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderValues.h"

namespace overture::engine {

/// A pass of a material, ready to draw with. Later changes to the material do not reach it.
struct PreparedPass {
    /// What the material has for one uniform, if anything.
    struct Value {
        std::optional<Vec4> vector;
        std::shared_ptr<Texture> texture;
    };

    std::shared_ptr<Shader> shader;
    int index = 0;
    const DeviceProgram* program = nullptr;
    /// In the order of the program's uniforms.
    std::vector<Value> values;
};

/// A shader with values for its uniforms and a choice of its keywords. Main thread only.
class Material final : public Asset, public ShaderValues {
public:
    static constexpr std::string_view kExtension = ".material";

    /// Meshes are drawn queue by queue. Those up to `kLastOpaqueQueue` count as opaque.
    static constexpr int kOpaqueQueue = 2000, kLastOpaqueQueue = 2500, kTransparentQueue = 3000;

    static void Describe(TypeBuilder<Material>& type);

    explicit Material(std::shared_ptr<Shader> shader = nullptr) : shader_(std::move(shader)) {}

    /// The material itself. Throws `NullValueError` for null, naming the setting that it should be in.
    static Material& Required(const std::shared_ptr<Material>& material, std::string_view setting);

    /// Throws `NullValueError` when there is none.
    Shader& GetShader() const;

    int Queue() const { return queue_; }
    void SetQueue(int queue) { queue_ = queue; }

    /// A keyword that is on is defined as a macro when the shader is compiled.
    bool HasKeyword(const std::string& keyword) const;
    void SetKeyword(const std::string& keyword, bool on);

    /// There must be a device. Throws when the shader lacks the pass or does not compile.
    PreparedPass Prepare(int pass) const;

private:
    std::shared_ptr<Shader> shader_;
    int queue_ = kOpaqueQueue;
    std::vector<std::string> keywords_;
};

}  // namespace overture::engine

namespace overture {
using engine::Material;
}
