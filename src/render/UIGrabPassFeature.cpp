/*
 * Shrinks one camera's picture and blurs it in two passes into a global texture. The feature finds
 * the camera by name, then hands its pass the current settings and the color target before queuing
 * it. The pass takes its temporaries in Configure, fills them in Execute and gives back two of
 * them in FrameCleanup.
 */
#include "render/UIGrabPassFeature.h"

#include "engine/scene/Node.h"

namespace overture {
namespace {

const engine::Temporary kCache{UIGrabPassRenderPass::kCacheTexture};
const engine::Temporary kVertical{"_UIGrabPassVerticalBlurredRT"};
const engine::Temporary kHorizontal{"_UIGrabPassHorizontalBlurredRT"};

}  // namespace

void UIGrabPassSetting::Describe(TypeBuilder<UIGrabPassSetting>& type) {
    type.Field("renderScale", &UIGrabPassSetting::renderScale)
        .Field("uiCameraName", &UIGrabPassSetting::uiCameraName)
        .Field("blurredMaterial", &UIGrabPassSetting::blurredMaterial)
        .Field("Event", &UIGrabPassSetting::Event);
}

void UIGrabPassRenderPass::Configure(engine::CommandBuffer& commands,
                                     const engine::TextureDescriptor& camera) {
    const engine::TextureDescriptor reduced = camera.Scaled(settings.renderScale);
    for (const auto* texture : {&kCache, &kVertical, &kHorizontal}) commands.TakeTemporary(*texture, reduced);
}

void UIGrabPassRenderPass::Execute(engine::RenderContext& context, const engine::CameraFrame&) {
    const Material& material = Material::Required(settings.blurredMaterial, "blurredMaterial");
    engine::CommandBuffer commands("UI Grab Pass");
    // This plain copy does the shrinking, so both blur passes work at the smaller size: with a
    // scale of 0.3, on about 9 percent of the camera's pixels.
    commands.Blit(source_, kVertical);
    commands.Blit(kVertical, kHorizontal, material, 0);
    commands.Blit(kHorizontal, kCache, material, 1);
    context.Execute(commands);
}

void UIGrabPassRenderPass::FrameCleanup(engine::CommandBuffer& commands) {
    // The cache stays, since components read it in the next frame's update.
    commands.ReleaseTemporary(kVertical);
    commands.ReleaseTemporary(kHorizontal);
}

void UIGrabPassFeature::Describe(TypeBuilder<UIGrabPassFeature>& type) {
    type.Base<RenderFeature>().Field("settings", &UIGrabPassFeature::settings);
}

void UIGrabPassFeature::Create() {
    // Makes the feature look for the camera by name again, as the name may have changed.
    UICamera = nullptr;
    BecomeInstance();
    pass_ = std::make_unique<UIGrabPassRenderPass>(settings);
    pass_->SetEvent(engine::PassEvent::AfterPostProcessing);
}

void UIGrabPassFeature::AddRenderPasses(engine::PassQueue& queue, engine::CameraFrame& frame) {
    // The name is compared only until a camera is found; from then on the reference decides.
    if (!UICamera && frame.camera.GetNode().Name() == settings.uiCameraName) UICamera = frame.camera;
    if (UICamera.Get() != &frame.camera) return;

    UIGrabPassRenderPass& pass = Created(pass_);
    // The pass holds a copy of its own, so without this a scale changed after Create would not
    // reach Configure.
    pass.settings = settings;
    pass.Setup(queue.CameraColor());
    queue.Enqueue(pass);
}

}  // namespace overture
