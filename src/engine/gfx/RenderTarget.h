#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/gfx/RenderTexture.h"

namespace overture::engine {

/// Names a picture that a command reads or draws into. Which one it is, is settled when the command is
/// played.
struct RenderTarget {
    /// The picture that the camera is working on.
    struct CameraColor {};
    /// Can be drawn into, but not read.
    struct TheScreen {};
    /// The texture that `CommandBuffer::TakeTemporary` has given this name.
    struct Temporary {
        std::string name;
    };

    RenderTarget() = default;
    RenderTarget(TheScreen screen) : which(screen) {}
    RenderTarget(Temporary temporary) : which(std::move(temporary)) {}
    /// Null is the screen, as it is for a camera's target texture.
    RenderTarget(const std::shared_ptr<RenderTexture>& texture) : which(TheScreen{}) {
        if (texture) which = texture;
    }

    std::variant<CameraColor, TheScreen, Temporary, std::shared_ptr<RenderTexture>> which;
};

using Temporary = RenderTarget::Temporary;

}  // namespace overture::engine
