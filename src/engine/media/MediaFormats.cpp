/*
 * Ties file endings to the loaders for textures, sprites and audio clips. Pictures are decoded to
 * pixels while loading, whereas audio stays in its encoded form. A sprite is read as settings from
 * a `.sprite` file, and otherwise built around a texture decoded from the picture.
 */
#include "engine/media/MediaFormats.h"

#include "engine/base/Error.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Images.h"
#include "engine/scene/AssetSource.h"

namespace overture::engine {

namespace {

std::shared_ptr<Texture> DecodeTexture(const AssetFile& file) {
    try {
        return std::make_shared<Texture>(DecodeImage(file.content));
    } catch (const FormatError& error) {
        // `DecodeImage` sees only bytes, so the path is put in front here for the message to name
        // the file.
        throw FormatError("{}: {}", file.path, error.Message());
    }
}

std::shared_ptr<Asset> DecodeSprite(const AssetFile& file) {
    if (file.path.ends_with(".sprite")) return ReadSettings(TypeOf<Sprite>(), file);
    // The texture is the sprite's own, so that releasing the sprite frees the pixels.
    return std::make_shared<Sprite>(DecodeTexture(file));
}

std::shared_ptr<Asset> KeepAudioFile(AssetFile file) {
    return std::make_shared<AudioClip>(std::move(file.content));
}

}  // namespace

void RegisterMediaFormats() {
    AssetFormat::Register(TypeOf<Texture>(), {{".png", ".jpg", ".jpeg"}, DecodeTexture});
    AssetFormat::Register(TypeOf<Sprite>(), {{".sprite", ".png", ".jpg", ".jpeg"}, DecodeSprite});
    AssetFormat::Register(TypeOf<AudioClip>(), {{".ogg", ".mp3", ".m4a", ".wav"}, KeepAudioFile});
}

}  // namespace overture::engine
