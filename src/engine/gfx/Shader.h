#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gfx/DrawState.h"
#include "engine/scene/Asset.h"

namespace overture::engine {

class DeviceProgram;

/// One way of drawing with a shader.
struct ShaderPass {
    /// The light-mode tags: they say which draws of the pipeline pick this pass.
    std::vector<std::string> tags{"Unlit"};
    DrawState state;
    /// The text that all passes share, and then this one's own.
    std::string source;
};

/// The fragment stages of one or more passes in GLSL ES 3.00; docs/rendering.md describes the file.
/// Nothing is compiled until it is drawn with. Main thread only.
class Shader final : public Asset {
public:
    static constexpr std::string_view kExtension = ".shader";

    static void Describe(TypeBuilder<Shader>& type);

    /// Throws `FormatError` for a text without a pass, or with a faulty "#pass" line.
    explicit Shader(std::string_view text);
    ~Shader() override;

    /// One that comes with the library, such as "Overture/Bloom". Null when there is none of that name.
    static std::shared_ptr<Shader> Shipped(std::string_view name);

    /// Throws `OutOfRangeError`.
    const ShaderPass& Pass(int index) const;
    /// The first pass that carries the earliest of the tags.
    std::optional<int> FindPass(std::span<const std::string> tags) const;

    /// The pass, compiled with the keywords defined. There must be a device. Throws `FormatError` with the
    /// compiler's words; a pass that has failed is not compiled again.
    const DeviceProgram& Program(int pass, const std::vector<std::string>& keywords);

private:
    struct Variant {
        std::unique_ptr<DeviceProgram> program;
        std::string failure;
    };

    static Variant Compile(const ShaderPass& pass, const std::vector<std::string>& keywords);

    std::vector<ShaderPass> passes_;
    std::map<std::pair<int, std::vector<std::string>>, Variant> variants_;
};

}  // namespace overture::engine
