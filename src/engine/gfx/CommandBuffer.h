#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/MeshDraw.h"
#include "engine/gfx/RenderTarget.h"

namespace overture::engine {

class CommandPlayer;
class Material;

/// Drawing that is written down now and done later. Main thread only, and only with a device.
///
/// A material is read when its draw is recorded. That is also when a missing pass or a faulty shader throws,
/// so that the pipeline can leave out a whole feature before any of it has been drawn.
class CommandBuffer {
public:
    /// The label marks the buffer's draws in `CommandPlayer::Drawn`.
    explicit CommandBuffer(std::string label) : label_(std::move(label)) {}

    /// Takes a bilinear texture from the pool, with whatever it holds, and makes it the global texture of
    /// that name. It stays until it is released or the name is used again, if need be beyond the frame.
    void TakeTemporary(const Temporary& temporary, const TextureDescriptor& descriptor);
    /// Does nothing for a name that is not in use.
    void ReleaseTemporary(const Temporary& temporary);

    void SetGlobalTexture(std::string name, RenderTarget texture);
    void SetGlobalVector(std::string name, Vec4 value);

    /// These two hold for the `Draw` commands that follow.
    void SetTarget(RenderTarget target);
    void SetViewProjection(const Mat4& matrix);

    /// Throws `NullValueError` without a mesh.
    void Draw(MeshDraw draw, const Material& material, int pass = 0);

    /// These cover the whole target, and leave the camera's matrices and the current target as they are.
    void DrawFullScreen(RenderTarget target, const Material& material, int pass);
    /// The material gets the source as "_Picture".
    void Blit(RenderTarget source, RenderTarget target, const Material& material, int pass);
    /// A plain copy, stretched.
    void Blit(RenderTarget source, RenderTarget target);

    /// Moves the other's commands to the end of this buffer.
    void Append(CommandBuffer&& other);
    /// A command that fails, as one does that names a picture which is not there, is logged once and skipped.
    void PlayOn(CommandPlayer& player) const;

private:
    using Action = std::function<void(CommandPlayer&)>;
    struct Command {
        std::string label;
        Action action;
    };

    void Add(Action action) { commands_.push_back({label_, std::move(action)}); }

    std::string label_;
    std::vector<Command> commands_;
};

}  // namespace overture::engine
