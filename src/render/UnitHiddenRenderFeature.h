#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/RenderFeature.h"

namespace overture {

struct FilterSettings {
    static void Describe(TypeBuilder<FilterSettings>& type);

    engine::LayerMask layerMask;
};

/// Draws the transparent meshes of some layers, back to front, with one pass of another material.
class UnitHiddenRenderPass final : public engine::RenderPass {
public:
    UnitHiddenRenderPass(std::string profilerTag, engine::PassEvent renderPassEvent,
                         const FilterSettings& filterSettings);

    /// In place of the material's own.
    void SetDepthState(bool writeEnabled, engine::CompareFunction function = engine::CompareFunction::Less);

    bool ReadsCameraColor() const override { return false; }
    void Execute(engine::RenderContext& context, const engine::CameraFrame& frame) override;

    std::shared_ptr<Material> overrideMaterial;
    int overrideMaterialPassIndex = 0;

private:
    std::string profilerTag_;
    engine::LayerMask layers_;
    std::optional<engine::DepthState> depth_;
};

/// Shows units where scenery hides them, by drawing them once more with a material such as
/// "Overture/Silhouette". A change to the fields takes effect with the next `Create`.
class UnitHiddenRenderFeature final : public engine::RenderFeature {
public:
    static void Describe(TypeBuilder<UnitHiddenRenderFeature>& type);

    void Create() override;
    void AddRenderPasses(engine::PassQueue& queue, engine::CameraFrame& frame) override;

    engine::PassEvent Event = engine::PassEvent::AfterOpaques;
    FilterSettings filterSettings;
    std::shared_ptr<Material> material;
    /// The material's passes to draw with, in order. While absent, nothing is drawn.
    std::optional<std::vector<int>> passes;

    /// Whether the two below count in place of the material's depth state.
    bool overrideDepthState = false;
    engine::CompareFunction depthCompareFunction = engine::CompareFunction::LessEqual;
    bool enableWrite = true;

private:
    std::vector<UnitHiddenRenderPass> renderPasses_;
};

}  // namespace overture
