#pragma once

#include <memory>
#include <string>

#include "engine/gfx/RenderTexture.h"

namespace overture {

/// A texture for a blurred picture to be shown behind panels. Its size is fixed, whatever the screen's.
inline std::shared_ptr<RenderTexture> NewGrabbedPicture(std::string name) {
    return std::make_shared<RenderTexture>(engine::TextureDescriptor{480, 640}, std::move(name));
}

}  // namespace overture
