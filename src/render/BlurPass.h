#pragma once

#include <memory>
#include <string>

#include "engine/gfx/RenderPass.h"

namespace overture {

enum class Algorithm { Box = 1, Gaussian = 2 };

void Describe(TypeBuilder<Algorithm>& type);

/// Blurs the camera's picture in one to four steps at reduced sizes, and mixes the result with the sharp
/// picture through a mask. The material has the passes of "Overture/Blur".
class BlurPass : public engine::RenderPass {
public:
    /// Without a mask, all is blurred. `tag` labels the draws. With `forGrabPass` the camera's picture stays
    /// sharp, and the result goes to a lasting global texture instead.
    BlurPass(engine::PassEvent renderPassEvent, std::shared_ptr<Material> material, Algorithm algorithm,
             int kernelSize, float blurAmount, std::shared_ptr<Texture> blurMask, std::string tag,
             bool forGrabPass);

    void Setup(engine::RenderTarget source);

    bool ReadsCameraColor() const override { return BlurAmount != 0; }
    void Execute(engine::RenderContext& context, const engine::CameraFrame& frame) override;
    void FrameCleanup(engine::CommandBuffer& commands) override;

    std::shared_ptr<Material> material;
    /// From 0, which draws nothing, to 2.
    float BlurAmount;

private:
    /// The name under which the lasting texture is published.
    virtual std::string GlobalName() const = 0;

    Algorithm algorithm_;
    int kernelSize_;
    std::shared_ptr<Texture> blurMask_;
    std::string tag_;
    bool forGrabPass_;
    engine::RenderTarget source_;
    std::shared_ptr<RenderTexture> persistentBlur_;
};

class MaskBlurPass final : public BlurPass {
public:
    using BlurPass::BlurPass;

private:
    std::string GlobalName() const override { return "_MaskUIGrabPassCacheRT"; }
};

class MobileBlurPass final : public BlurPass {
public:
    using BlurPass::BlurPass;

private:
    std::string GlobalName() const override { return "_MobileUIGrabPassCacheRT"; }
};

}  // namespace overture
