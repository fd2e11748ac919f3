#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Signal.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshDraw.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/device/Device.h"

namespace overture::engine {

/// One draw, for whoever takes a frame apart.
struct DrawReport {
    std::string_view label, shader;
    int pass = 0;
    /// The target's name, which is empty for the screen, and its size.
    std::string_view target;
    int width = 0, height = 0;
};

/// Does on the device what commands ask for. Wherever it takes or gives a render texture, null is the screen.
class CommandPlayer {
public:
    /// `cameraColor` is what `RenderTarget::CameraColor` stands for, and the target to begin with.
    explicit CommandPlayer(std::shared_ptr<RenderTexture> cameraColor = nullptr)
        : cameraColor_(cameraColor), target_(std::move(cameraColor)) {}

    /// Tells of every draw, as it is made.
    static Signal<const DrawReport&>& Drawn();
    static Surface SurfaceOf(RenderTexture* texture);

    /// Throws `KeyNotFoundError` for a temporary that is not there.
    std::shared_ptr<RenderTexture> TextureOf(const RenderTarget& target) const;
    /// The same, but throws `InvalidOperationError` for the screen.
    std::shared_ptr<RenderTexture> TextureToRead(const RenderTarget& target) const;

    void SetLabel(std::string_view label) { label_ = label; }
    void SetTarget(const RenderTarget& target) { target_ = TextureOf(target); }
    void SetViewProjection(const Mat4& matrix) { viewProjection_ = matrix; }

    void Clear(const std::optional<Color>& color) const;
    void Draw(const MeshDraw& draw, const PreparedPass& pass) const;
    /// Draws the pass over the whole target.
    void Cover(RenderTexture* target, const PreparedPass& pass, Texture* picture) const;
    void Copy(Texture& source, RenderTexture* target) const;

private:
    void Submit(RenderTexture* target, const Mat4& viewProjection, const MeshDraw& draw,
                const PreparedPass& pass, Texture* picture) const;

    std::shared_ptr<RenderTexture> cameraColor_, target_;
    Mat4 viewProjection_{1};
    std::string label_;
};

}  // namespace overture::engine
