#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/gfx/LayerMask.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/scene/Component.h"

namespace overture::engine {

/// Draws the scene once in every frame while it runs, looking along its node's -z axis.
class Camera final : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// The running cameras by `order`, and then by when they were enabled.
    static std::vector<Ref<Camera>> InDrawingOrder();

    /// The size and format of the target texture, or else of the screen.
    TextureDescriptor TargetDescriptor() const;
    /// From world space to the target's clip space.
    Mat4 ViewProjection() const;

    /// Lower orders draw first.
    int order = 0;
    /// Without one, the camera draws over what earlier cameras have left in its target.
    std::optional<Color> background = Color{0, 0, 0, 1};
    /// The layers whose meshes it sees.
    LayerMask layers;

    /// From the bottom of the picture to its top, in degrees.
    float fieldOfView = 60;
    /// When set, the picture has no perspective, and is so many units high.
    std::optional<float> flatHeight;
    float nearPlane = 0.1f, farPlane = 1000;

    /// Null is the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    /// Which of the pipeline settings' renderers brings the features. Without one of this index there are
    /// none.
    int renderer = 0;
    /// Tells the features that more work on the picture follows theirs, so none takes over the final write.
    bool postProcessing = false;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace overture::engine

namespace overture {
using engine::Camera;
}
