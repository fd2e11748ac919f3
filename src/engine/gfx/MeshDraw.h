#pragma once

#include <memory>
#include <optional>

#include "engine/gfx/DrawState.h"
#include "engine/gfx/MeshShape.h"

namespace overture::engine {

class Mesh;
class Texture;

/// All of a draw but its material.
struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    /// By default all of them.
    std::optional<IndexRange> indices;
    Mat4 model{1};
    /// In place of the material's "_Picture".
    std::shared_ptr<Texture> picture;
    /// In place of the pass's.
    std::optional<DepthState> depth;
    /// In fractions of the target.
    std::optional<Rect> clip;
    /// What is flat has no back and no depth, whatever its pass says.
    bool isFlat = false;
};

}  // namespace overture::engine
