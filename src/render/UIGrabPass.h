#pragma once

#include <memory>

#include "engine/gfx/RenderTexture.h"
#include "engine/scene/Component.h"

namespace overture {

namespace engine {
class TextureImage;
}

/// Makes a frosted panel: shows the blurred picture of `UIGrabPassFeature` in its node's `TextureImage`, from
/// its second frame on. The feature is on while at least one of these is open, and must be in the renderer's
/// settings by then; otherwise enabling and updating fail.
class UIGrabPass final : public Component {
public:
    static void Describe(TypeBuilder<UIGrabPass>& type);

    /// Becomes the feature's `renderScale` in every frame.
    float blurredResolutionScale = 0.3f;
    /// The component's own copy of the whole blurred screen. Null while it is disabled.
    std::shared_ptr<RenderTexture> grabPassRenderTexture;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void CloseUIGrabPass();

    static inline int openCount_ = 0;

    Ref<engine::TextureImage> image_;
    bool isFirstFrame_ = true;
    bool isOpen_ = false;
};

}  // namespace overture
