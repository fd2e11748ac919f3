/*
 * Paints a one-row ramp, white from the left as far as the container reaches and black beyond, and
 * hands it to the shaders in every update. OnStart makes the texture that OnUpdate needs.
 */
#include "render/MaskTexBlur.h"

#include "engine/gfx/Screen.h"
#include "launcher/GameHotSettings.h"
#include "render/BlurFeatures.h"

namespace overture {
namespace {

constexpr float kLayoutWidth = 640;
constexpr engine::Rgba kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

}  // namespace

void MaskTexBlur::Describe(TypeBuilder<MaskTexBlur>& type) {
    type.Base<Component>().Field("container", &MaskTexBlur::container_).Private();
}

void MaskTexBlur::OnEnable() {
    MaskBlurFeature::RequiredInstance().SetActive(GameHotSettings::PostProcess());
}

void MaskTexBlur::OnStart() {
    RampTexture = std::make_shared<Texture>(Screen::Width(), 1);
}

void MaskTexBlur::OnUpdate() {
    if (!RampTexture) throw NullValueError("the ramp texture is gone");
    engine::Bitmap ramp(RampTexture->Width(), 1, kBlack);
    // Scales layout units to pixels: a size of 100 on a ramp 1280 wide reaches 200, so pixels 0 to
    // 199 turn white. A partly covered pixel stays black.
    const float reach = Size() * (ramp.Width() / kLayoutWidth);
    for (int x = 0; x < ramp.Width() && reach >= x + 1; ++x) ramp.At(x, 0) = kWhite;

    // Spares the upload while the picture is unchanged.
    if (ramp != RampTexture->Pixels()) RampTexture->SetPixels(std::move(ramp));
    engine::ShaderValues::Global().SetTexture("_MaskTexBlur", RampTexture);
}

void MaskTexBlur::OnDisable() {
    MaskBlurFeature::RequiredInstance().SetActive(false);
}

float MaskTexBlur::Size() const {
    return container_->Size().x + container_->AnchoredPosition().x;
}

}  // namespace overture
