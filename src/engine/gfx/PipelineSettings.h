#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/RenderFeature.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace overture::engine {

/// One way for cameras to draw.
struct RendererSettings {
    static void Describe(TypeBuilder<RendererSettings>& type);

    /// They are asked for their passes in this order.
    std::vector<std::shared_ptr<RenderFeature>> features;
};

/// The renderers that cameras choose from by index. A ".settings" file.
class PipelineSettings final : public Asset {
public:
    static void Describe(TypeBuilder<PipelineSettings>& type);

    std::vector<std::shared_ptr<RendererSettings>> renderers;
};

/// Puts pipeline settings in force while it runs, so that a scene can bring its own features.
/// It belongs before the components that need those features.
class PipelineChoice final : public Component {
public:
    static void Describe(TypeBuilder<PipelineChoice>& type);

    std::shared_ptr<PipelineSettings> settings;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace overture::engine
