/*
 * Copies the camera's picture, blurs the copy through a chain of smaller textures and mixes the
 * result with the sharp copy. The blur amount chooses both the chain and the reach of each step.
 * Setup must run before Execute, as it stores the source and, for a grab pass, makes the lasting
 * texture that Execute draws into. FrameCleanup gives the temporaries back.
 */
#include "render/BlurPass.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "render/GrabbedPicture.h"

namespace overture {
namespace {

using engine::Temporary;

constexpr int kBoxPass = 0, kGaussianPass = 1, kCompositionPass = 2;

const Temporary kCopy{"_TempCopy"}, kResult{"_BlurTex"}, kSmall{"_BlurTemp"}, kSmallest{"_BlurTemp1"};

/// How the picture travels from `kCopy` to `kResult`.
struct Route {
    struct Stop {
        Temporary texture;
        /// The camera's size is divided by this.
        int divisor;
    };

    // Each texture is listed once here, while the chain may visit it twice, once on the way down
    // and once on the way up. Every chain ends in kResult.
    std::vector<Stop> textures;
    std::vector<Temporary> chain;
};

/// By the number of steps, less one.
const std::array<Route, 4> kRoutes{{
    {{{kResult, 2}}, {kResult}},
    {{{kResult, 2}, {kSmall, 4}}, {kSmall, kResult}},
    {{{kResult, 4}, {kSmall, 8}}, {kResult, kSmall, kResult}},
    {{{kResult, 4}, {kSmall, 8}, {kSmallest, 16}}, {kResult, kSmall, kSmallest, kSmall, kResult}},
}};

int StepsFor(float amount) {
    // Amounts of 0.25, 0.3 and 1 give 1, 2 and 4 steps, and 2 still gives 4. Zero, a negative
    // amount or NaN gives 1, so the result less one is a valid index into kRoutes.
    return amount > 0 ? static_cast<int>(std::ceil(4 * std::fmin(amount, 1.0f))) : 1;
}

/// How far each step reaches. Up to an amount of 1 it starts over with every step that is added.
float ReachFor(float amount) {
    if (StepsFor(amount) == 1) return 4 * amount;
    if (amount > 1) return amount;
    // The share of the last step that is used: 0.3 gives 1.2 - 1 = 0.2 and a reach of 0.6. The
    // 0.001 keeps whole steps full: 0.5 gives 2 - 1 = 1 and a reach of 1, where a plain floor
    // would give 0 and 0.5.
    const float lastStep = 4 * amount - std::floor(4 * amount - 0.001f);
    return lastStep * 0.5f + 0.5f;
}

}  // namespace

void Describe(TypeBuilder<Algorithm>& type) {
    type.Enumerator("Box", Algorithm::Box).Enumerator("Gaussian", Algorithm::Gaussian);
}

BlurPass::BlurPass(engine::PassEvent renderPassEvent, std::shared_ptr<Material> material, Algorithm algorithm,
                   int kernelSize, float blurAmount, std::shared_ptr<Texture> blurMask, std::string tag,
                   bool forGrabPass)
    : RenderPass(renderPassEvent),
      material(std::move(material)),
      BlurAmount(blurAmount),
      algorithm_(algorithm),
      kernelSize_(kernelSize),
      blurMask_(blurMask ? blurMask : Texture::White()),
      tag_(std::move(tag)),
      forGrabPass_(forGrabPass) {}

void BlurPass::Setup(engine::RenderTarget source) {
    source_ = std::move(source);
    if (!forGrabPass_) return;
    // Made on the first Setup and then kept, so the global name goes on referring to the same
    // texture.
    if (!persistentBlur_) persistentBlur_ = NewGrabbedPicture(GlobalName());
    engine::ShaderValues::Global().SetTexture(GlobalName(), persistentBlur_);
}

void BlurPass::Execute(engine::RenderContext& context, const engine::CameraFrame& frame) {
    // Agrees with ReadsCameraColor, which asks for no colour at 0. This pass then leaves the
    // lasting texture as it was.
    if (BlurAmount == 0) return;
    Material& blur = Material::Required(material, "BlitMaterial");
    blur.SetKeyword("KERNEL", kernelSize_ != 2);
    blur.SetTexture("_MaskTex", blurMask_);
    blur.SetFloat("_BlurAmount", ReachFor(BlurAmount));

    engine::CommandBuffer commands(tag_);
    // The last blit may write to the source, so the sharp picture has to be read from a copy.
    commands.TakeTemporary(kCopy, frame.descriptor.Scaled(1));
    commands.Blit(source_, kCopy);

    const Route& route = kRoutes[StepsFor(BlurAmount) - 1];
    // Takes over only the camera's width and height. At 1920 by 1080, a divisor of 4 gives 480 by
    // 270.
    const engine::TextureDescriptor plain{frame.descriptor.width, frame.descriptor.height};
    for (const auto& [texture, divisor] : route.textures) {
        commands.TakeTemporary(texture, plain.Scaled(1.0f / divisor));
    }
    const Temporary* previous = &kCopy;
    for (const Temporary& next : route.chain) {
        commands.Blit(*previous, next, blur, algorithm_ == Algorithm::Box ? kBoxPass : kGaussianPass);
        previous = &next;
    }

    // Reads the sharp copy, not the end of the chain. For a grab pass the camera's own target is
    // left untouched.
    commands.Blit(kCopy, forGrabPass_ ? persistentBlur_ : source_, blur, kCompositionPass);
    context.Execute(commands);
}

void BlurPass::FrameCleanup(engine::CommandBuffer& commands) {
    // The list covers every route, although only the four-step one takes kSmallest.
    for (const auto* texture : {&kSmallest, &kCopy, &kResult, &kSmall}) commands.ReleaseTemporary(*texture);
}

}  // namespace overture
