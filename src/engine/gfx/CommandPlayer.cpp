/*
 * Carries out recorded commands on the graphics device. Mesh draws, full-screen passes and copies
 * all end in one submitting method, which checks the index range, activates the program, gives it
 * its values, sets the device state, draws and then reports the draw. Mesh draws use the player's
 * current target and matrix, while full-screen work brings its own and leaves those untouched. A
 * null render texture stands for the screen throughout.
 */
#include "engine/gfx/CommandPlayer.h"

#include "engine/base/Error.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/TemporaryTextures.h"
#include "engine/gfx/device/DeviceMesh.h"
#include "engine/gfx/device/DeviceProgram.h"
#include "engine/gfx/device/DeviceTexture.h"

namespace overture::engine {
namespace {

/// One triangle that reaches past the picture on two sides, so that no seam runs through it.
const MeshDraw& FullScreenDraw() {
    // The long side runs from (3, -1) to (-1, 3) and passes through (1, 1), the picture's far
    // corner, where uv is (1, 1) as well. The visible part therefore gets exactly uv 0 to 1.
    static const MeshDraw draw{
        .mesh = std::make_shared<Mesh>(MeshShape{{{.position = {-1, -1, 0}, .uv = {0, 0}},
                                                  {.position = {3, -1, 0}, .uv = {2, 0}},
                                                  {.position = {-1, 3, 0}, .uv = {0, 2}}},
                                                 {0, 1, 2}}),
        .isFlat = true};
    return draw;
}

DrawState StateOf(const MeshDraw& draw, const PreparedPass& pass) {
    DrawState state = pass.shader->Pass(pass.index).state;
    // A flat draw keeps the shader's blending but ignores its depth and culling, and also the
    // draw's own `depth`.
    if (draw.isFlat) return {state.blend, {CompareFunction::Always, false}, Cull::Off};
    state.depth = draw.depth.value_or(state.depth);
    return state;
}

// The first match wins: the picture handed in for "_Picture", the material's own texture, the
// global one of that name, and at last plain white, so a sampler is not left without a texture.
Texture& TextureFor(const std::string& name, const PreparedPass::Value& value, Texture* picture) {
    if (picture && name == "_Picture") return *picture;
    if (value.texture) return *value.texture;
    Texture* global = ShaderValues::Global().FindTexture(name).get();
    return global ? *global : *Texture::White();
}

/// Gives the program in use its values.
void SetUniforms(const PreparedPass& pass, Texture* picture, const RenderTexture* target) {
    const auto uniforms = pass.program->Uniforms();
    std::vector<std::pair<Texture*, int>> bindings;
    for (std::size_t i = 0; i < uniforms.size(); ++i) {
        const DeviceProgram::Uniform& uniform = uniforms[i];
        // Values belong to uniforms by position, so `pass.values` must have the order of the
        // program's uniforms and be at least as long.
        const PreparedPass::Value& value = pass.values[i];
        if (!uniform.IsTexture()) {
            // The material's value goes before the global one, and a uniform that has neither is
            // set to zero, not left with what an earlier draw gave it.
            const auto vector = value.vector ? value.vector : ShaderValues::Global().FindVector(uniform.name);
            DeviceProgram::Set(uniform, vector.value_or(Vec4(0)));
            continue;
        }
        Texture& texture = TextureFor(uniform.name, value, picture);
        // Reading a texture while drawing into it has no defined result. For the screen `target`
        // is null and matches nothing.
        if (&texture == target)
            throw InvalidOperationError("{} is the texture being drawn into", uniform.name);
        // All are on the device before the first is bound, since creating or filling one takes a unit.
        texture.OnDevice();
        bindings.emplace_back(&texture, uniform.unit);
    }
    // A second loop, so that no upload can disturb a unit that is already bound.
    for (const auto& [texture, unit] : bindings) texture->OnDevice().Bind(unit, texture->Filter());
}

}  // namespace

Signal<const DrawReport&>& CommandPlayer::Drawn() {
    static Signal<const DrawReport&> drawn;
    return drawn;
}

Surface CommandPlayer::SurfaceOf(RenderTexture* texture) {
    return texture ? texture->OnDevice().AsSurface() : Device::Get().ScreenSurface();
}

std::shared_ptr<RenderTexture> CommandPlayer::TextureOf(const RenderTarget& target) const {
    if (const auto* texture = std::get_if<std::shared_ptr<RenderTexture>>(&target.which)) return *texture;
    if (const auto* temporary = std::get_if<Temporary>(&target.which))
        return TemporaryTextures::Get(temporary->name);
    // The camera's color may itself be null, when the camera draws straight to the screen, so null
    // means the screen in either case.
    return std::holds_alternative<RenderTarget::CameraColor>(target.which) ? cameraColor_ : nullptr;
}

std::shared_ptr<RenderTexture> CommandPlayer::TextureToRead(const RenderTarget& target) const {
    auto texture = TextureOf(target);
    if (!texture) throw InvalidOperationError("the screen cannot be read as a texture");
    return texture;
}

void CommandPlayer::Clear(const std::optional<Color>& color) const {
    Device::Get().Clear(SurfaceOf(target_.get()), color);
}

void CommandPlayer::Draw(const MeshDraw& draw, const PreparedPass& pass) const {
    Submit(target_.get(), viewProjection_, draw, pass, draw.picture.get());
}

void CommandPlayer::Cover(RenderTexture* target, const PreparedPass& pass, Texture* picture) const {
    // The triangle's corners are already clip-space positions, so the identity takes the place of
    // the camera's matrix.
    Submit(target, Mat4(1), FullScreenDraw(), pass, picture);
}

void CommandPlayer::Copy(Texture& source, RenderTexture* target) const {
    // Made at the first copy and then kept. If making it throws, the next copy tries again.
    static const Material copy(Shader::Shipped("Overture/Copy"));
    Cover(target, copy.Prepare(0), &source);
}

void CommandPlayer::Submit(RenderTexture* target, const Mat4& viewProjection, const MeshDraw& draw,
                           const PreparedPass& pass, Texture* picture) const {
    const std::size_t indexCount = draw.mesh->Shape().indices.size();
    const IndexRange range = draw.indices.value_or(IndexRange{0, indexCount});
    // The first test keeps the subtraction from wrapping below zero, and subtracting avoids an
    // overflow of first + count. With 36 indices, a range of 10 from 30 fails because 10 > 6.
    if (range.first > indexCount || range.count > indexCount - range.first) {
        throw OutOfRangeError("the mesh has only {} indices", indexCount);
    }

    const Surface surface = SurfaceOf(target);
    // Must come before `SetUniforms`, which sets values on the program in use.
    pass.program->Use(draw.model, viewProjection, {surface.width, surface.height});
    SetUniforms(pass, picture, target);
    Device::Get().Prepare(surface, StateOf(draw, pass), draw.clip);
    draw.mesh->OnDevice().Draw(range);

    const std::string_view targetName = target ? std::string_view(target->Name()) : "";
    // Reached only if nothing above threw, so a rejected draw is not reported. The screen appears
    // with an empty target name.
    Drawn().Emit({label_, pass.shader->Name(), pass.index, targetName, surface.width, surface.height});
}

}  // namespace overture::engine
