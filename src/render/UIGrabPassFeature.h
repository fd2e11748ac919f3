#pragma once

#include <memory>
#include <string>

#include "engine/gfx/RenderFeature.h"
#include "render/FeatureInstance.h"

namespace overture {

struct UIGrabPassSetting {
    static void Describe(TypeBuilder<UIGrabPassSetting>& type);

    /// The size of the blur against the camera's, from 0.1 to 1. An open `UIGrabPass` overwrites it.
    float renderScale = 0.3f;
    std::string uiCameraName;
    /// Passes 0 and 1 blur in one direction each, as those of "Overture/DirectionalBlur" do.
    std::shared_ptr<Material> blurredMaterial;
    /// A pass starts out with this event, but the feature moves its own to after post-processing.
    engine::PassEvent Event = engine::PassEvent::AfterTransparents;
};

/// Blurs a picture at a reduced size into the global texture `kCacheTexture`, which outlasts the frame.
class UIGrabPassRenderPass final : public engine::RenderPass {
public:
    static constexpr const char* kCacheTexture = "_UIGrabPassCacheRT";

    explicit UIGrabPassRenderPass(const UIGrabPassSetting& settings)
        : RenderPass(settings.Event), settings(settings) {}

    void Setup(engine::RenderTarget source) { source_ = std::move(source); }

    void Configure(engine::CommandBuffer& commands, const engine::TextureDescriptor& camera) override;
    void Execute(engine::RenderContext& context, const engine::CameraFrame& frame) override;
    void FrameCleanup(engine::CommandBuffer& commands) override;

    UIGrabPassSetting settings;

private:
    engine::RenderTarget source_;
};

/// Blurs the finished picture of the one camera that the settings name, for `UIGrabPass` to show.
class UIGrabPassFeature final : public engine::RenderFeature, public FeatureInstance<UIGrabPassFeature> {
public:
    static void Describe(TypeBuilder<UIGrabPassFeature>& type);

    void Create() override;
    void AddRenderPasses(engine::PassQueue& queue, engine::CameraFrame& frame) override;

    UIGrabPassSetting settings;
    /// Absent until a camera of the right name has been drawn.
    Ref<Camera> UICamera;

private:
    std::unique_ptr<UIGrabPassRenderPass> pass_;
};

}  // namespace overture
