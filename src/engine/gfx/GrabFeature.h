#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RenderFeature.h"

namespace overture::engine {

/// When the picture is grabbed. The numbers are those of `PassEvent`.
enum class GrabTiming {
    AfterOpaques = 400,
    AfterTransparents = 500,
    /// For an effect that is to see the effects of the slot before.
    AfterTransparentsLate = 501,
    BeforePostProcessing = 550,
};

void Describe(TypeBuilder<GrabTiming>& type);

/// The base of effects whose shaders read the picture behind them. For every camera it copies the colour
/// into a global texture, and then draws the meshes whose shaders carry one of its tags.
class GrabFeature : public RenderFeature {
public:
    static void Describe(TypeBuilder<GrabFeature>& type);

    void Create() override;
    void AddRenderPasses(PassQueue& queue, CameraFrame& frame) override;

    GrabTiming timing = GrabTiming::AfterTransparents;
    std::string grabbedTextureName = "_GrabbedTexture";
    std::vector<std::string> tags{"UseColorTexture"};
    MeshSorting sorting = MeshSorting::BackToFront;

private:
    std::unique_ptr<RenderPass> grabPass_, drawPass_;
};

}  // namespace overture::engine
