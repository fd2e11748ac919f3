/*
 * Once the feature has had a frame to blur in, each update copies the shared blur into a texture
 * of the component's own and shows that in the image. All components share one open count, which
 * switches the feature on with the first and off with the last.
 */
#include "render/UIGrabPass.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "render/GrabbedPicture.h"
#include "render/UIGrabPassFeature.h"

namespace overture {

void UIGrabPass::Describe(TypeBuilder<UIGrabPass>& type) {
    type.Base<Component>().Field("blurredResolutionScale", &UIGrabPass::blurredResolutionScale);
}

void UIGrabPass::OnEnable() {
    grabPassRenderTexture = NewGrabbedPicture("UIGrabPass");
    // Comes before the count goes up, so a throw for a missing feature leaves the count as it was.
    if (openCount_ == 0) UIGrabPassFeature::RequiredInstance().SetActive(true);
    ++openCount_;
    isOpen_ = true;

    image_ = GetNode().Get<TextureImage>();
    if (image_) image_->SetEnabled(false);
    isFirstFrame_ = true;
}

void UIGrabPass::OnUpdate() {
    // The feature has had no frame yet in which to blur.
    if (std::exchange(isFirstFrame_, false)) return;

    UIGrabPassFeature::RequiredInstance().settings.renderScale = blurredResolutionScale;
    const auto blurred = engine::ShaderValues::Global().FindTexture(UIGrabPassRenderPass::kCacheTexture);
    if (blurred && grabPassRenderTexture) grabPassRenderTexture->CopyFrom(*blurred);
    if (!image_) return;
    image_->SetTexture(grabPassRenderTexture);
    image_->SetEnabled(true);
}

void UIGrabPass::OnDisable() {
    CloseUIGrabPass();
    // Has to compare before the reset below, and leaves alone a texture that other code has put
    // there.
    if (image_ && image_->GetTexture() == grabPassRenderTexture) image_->SetTexture(nullptr);
    grabPassRenderTexture.reset();
}

void UIGrabPass::CloseUIGrabPass() {
    // The exchange lets each opening be counted down once at most.
    if (std::exchange(isOpen_, false) && --openCount_ == 0)
        UIGrabPassFeature::RequiredInstance().SetActive(false);
}

}  // namespace overture
