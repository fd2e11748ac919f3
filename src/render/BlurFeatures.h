#pragma once

#include <memory>

#include "engine/gfx/RenderFeature.h"
#include "render/BlurPass.h"
#include "render/FeatureInstance.h"

namespace overture {

struct BlurSettings {
    static void Describe(TypeBuilder<BlurSettings>& type);

    engine::PassEvent Event = engine::PassEvent::AfterTransparents;
    overture::Algorithm Algorithm = Algorithm::Box;
    /// From 0, which draws nothing, to 2.
    float BlurAmount = 1;
    /// 2 or 3.
    int KernelSize = 2;
    /// The picture is blurred where this is white and sharp where it is black. None is all white.
    std::shared_ptr<Texture> BlurMask;
    std::shared_ptr<Material> BlitMaterial;
    /// Whether the camera of the user interface is blurred too.
    bool WorkOnUI = false;
    /// Whether the result goes to a lasting global texture, and the camera's picture stays sharp.
    bool ForGrabPass = false;
};

using MaskBlurSettings = BlurSettings;
using MobileBlurSettings = BlurSettings;

/// What the three blurs share. But for `WorkOnUI`, a change to the settings takes effect with the next
/// `Create`.
class BlurFeature : public engine::RenderFeature {
public:
    static void Describe(TypeBuilder<BlurFeature>& type);

    /// Both go by the name of the camera's node: "SceneCamera" and "UICamera".
    static bool ShouldIgnoreThisCamera(const Camera& camera);
    static bool IsUiCamera(const Camera& camera);

    void AddRenderPasses(engine::PassQueue& queue, engine::CameraFrame& frame) override;

    BlurSettings settings;

protected:
    std::unique_ptr<BlurPass> pass_;
};

template <class Feature, class Pass>
class BlurFeatureWith : public BlurFeature, public FeatureInstance<Feature> {
public:
    static void Describe(TypeBuilder<Feature>& type) { type.template Base<BlurFeature>(); }

    void Create() override {
        this->BecomeInstance();
        pass_ = std::make_unique<Pass>(settings.Event, settings.BlitMaterial, settings.Algorithm,
                                       settings.KernelSize, settings.BlurAmount, settings.BlurMask, Name(),
                                       settings.ForGrabPass);
    }
};

/// The blur that `MaskTexBlur` switches.
class MaskBlurFeature final : public BlurFeatureWith<MaskBlurFeature, MaskBlurPass> {};

class MobileBlurFeature final : public BlurFeatureWith<MobileBlurFeature, MobileBlurPass> {};

/// The mobile blur with an amount that code can change from frame to frame.
class MobileBlurWithUIFeature final : public BlurFeatureWith<MobileBlurWithUIFeature, MobileBlurPass> {
public:
    /// Both throw `InvalidOperationError` before `Create`, which also sets the amount back to the settings'.
    float BlurAmount() const { return Created(pass_).BlurAmount; }
    void SetBlurAmount(float amount) { Created(pass_).BlurAmount = amount; }
};

}  // namespace overture
