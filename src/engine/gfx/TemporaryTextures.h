#pragma once

#include <memory>
#include <string>

#include "engine/gfx/RenderTexture.h"

namespace overture::engine {

/// The pool behind `CommandBuffer::TakeTemporary`. It keeps what recent frames have used, so a frame that is
/// like the last one creates nothing. Main thread only.
class TemporaryTextures {
public:
    /// Gives the name a texture, in place of any that it had, and makes that the global texture of the name.
    static const std::shared_ptr<RenderTexture>& Take(const std::string& name,
                                                      const TextureDescriptor& descriptor);
    /// Throws `KeyNotFoundError` for a name that has none.
    static const std::shared_ptr<RenderTexture>& Get(const std::string& name);
    static void Release(const std::string& name);

    /// Frees the textures that have lain idle for a few frames.
    static void EndFrame();
};

}  // namespace overture::engine
