#pragma once

#include <memory>

#include "engine/gfx/PipelineSettings.h"
#include "render/FastBloomPass.h"

namespace overture {

/// Makes the bright parts of every camera's picture glow. Where nothing comes after it, it writes the final
/// target itself, which saves two full-screen copies. A change to the settings takes effect with the next
/// `Create`.
class FastBloomFeature final : public engine::RenderFeature {
public:
    static void Describe(TypeBuilder<FastBloomFeature>& type);

    /// Throws `OutOfRangeError` for faulty `BloomIterations`, and for pipeline settings without a renderer.
    void Create() override;
    void AddRenderPasses(engine::PassQueue& queue, engine::CameraFrame& frame) override;

    FastBloomSettings settings;

private:
    bool ListEndsWithBloom() const;

    std::unique_ptr<FastBloomPass> pass_;
    /// The pipeline's first renderer. Weak, since that is usually this feature's owner.
    std::weak_ptr<engine::RendererSettings> renderer_;
};

}  // namespace overture
