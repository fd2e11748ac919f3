#pragma once

namespace overture::engine {

/// Teaches asset sources the files of textures, sprites and audio clips.
void RegisterMediaFormats();

}  // namespace overture::engine
