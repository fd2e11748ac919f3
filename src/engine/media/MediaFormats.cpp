#include "engine/media/MediaFormats.h"

#include "engine/media/AudioClip.h"
#include "engine/scene/AssetSource.h"

namespace overture::engine {

namespace {

std::shared_ptr<Asset> KeepAudioFile(AssetFile file) {
    return std::make_shared<AudioClip>(std::move(file.content));
}

}  // namespace

void RegisterMediaFormats() {
    AssetFormat::Register(TypeOf<AudioClip>(), {{".ogg", ".mp3", ".m4a", ".wav"}, KeepAudioFile});
}

}  // namespace overture::engine
