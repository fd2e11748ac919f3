#pragma once

#include <memory>

#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayoutRect.h"

namespace overture {

/// Switches `MaskBlurFeature` on while it is enabled, if the player's post-processing setting allows it, and
/// publishes the global texture "_MaskTexBlur": one row that is white as far as a container reaches.
/// Without that feature in the renderer's settings, enabling and disabling fail.
class MaskTexBlur final : public Component {
public:
    static void Describe(TypeBuilder<MaskTexBlur>& type);

    /// As wide as the screen was when the component started.
    std::shared_ptr<Texture> RampTexture;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    /// How far the container reaches, in units of the layout.
    float Size() const;

    Ref<LayoutRect> container_;
};

}  // namespace overture
