#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/RenderFeature.h"

namespace overture::engine {

using FeatureList = std::vector<std::shared_ptr<RenderFeature>>;

/// Draws one camera's frame into its final target; `quads` follow its transparent meshes.
///
/// The whole frame is recorded before any of it is drawn. When a feature fails on the way, that is logged
/// once and the recording starts over without it, so that no picture is ever left half done.
void DrawCamera(Camera& camera, FeatureList features, const CommandBuffer& quads);

}  // namespace overture::engine
