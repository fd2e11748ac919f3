#pragma once

#include <memory>

#include "engine/gfx/QuadList.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Placement.h"

// The quads of the things that images show. Areas and lengths are in the placed node's own space.

namespace overture::engine {

/// The part `uv` of a texture, stretched over an area.
void AddPicture(const Placement& placement, const std::shared_ptr<Texture>& texture, const Rect& area,
                const Rect& uv, Color color, QuadList& quads,
                const std::shared_ptr<Material>& material = nullptr);

/// A sprite over the node's rectangle, with its borders at their own size as far as they fit.
void AddNineSlices(const Placement& placement, const Sprite& sprite, Color color, QuadList& quads);

/// The node's rectangle in one colour. Its edge fades over `softness`, and if round, over at least a pixel.
void AddRoundedRect(const Placement& placement, float radius, float softness, Color color, QuadList& quads);

}  // namespace overture::engine
