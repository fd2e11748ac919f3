/*
 * Turns a response body into an object of the requested type, by comparing that type with each
 * supported one in turn. A picture that cannot be decoded becomes a marked placeholder, and a
 * sprite, being built on the texture conversion, takes over both the picture and the mark. Sound
 * has no such fallback: what cannot be read throws.
 */
#include "downloads/WebResConversion.h"

#include "downloads/Wav.h"
#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Images.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture {
namespace {

ConvertedWebRes BytesToTexture2D(ByteView bytes) {
    try {
        return {Value::Of(std::make_shared<Texture>(engine::DecodeImage(bytes)))};
    } catch (const FormatError&) {
        // Only a `FormatError` leads here; any other failure of the decoding goes on to the
        // caller.
        return {Value::Of(std::make_shared<Texture>(2, 2)), true};
    }
}

ConvertedWebRes BytesToSprite(ByteView bytes) {
    const auto [object, isPlaceholder] = BytesToTexture2D(bytes);
    const auto texture = object.To<std::shared_ptr<Texture>>();
    const Rect whole{0, 0, texture->Size().x, texture->Size().y};
    const Vec2 lowerLeft(0);
    return {Value::Of(std::make_shared<Sprite>(texture, whole, lowerLeft)), isPlaceholder};
}

// Goes by the end of the whole address, in either case: "a.WAV" gives "WAV", but "a.wav?v=1" gives
// "UNKNOWN", which `BytesToAudioClip` refuses just as it does "MPEG" and "OGGVORBIS".
std::string_view GetAudioTypeByExtension(std::string_view url) {
    const std::string lowered = engine::ToLower(url);
    if (lowered.ends_with(".wav")) return "WAV";
    if (lowered.ends_with(".mp3")) return "MPEG";
    if (lowered.ends_with(".ogg")) return "OGGVORBIS";
    return "UNKNOWN";
}

ConvertedWebRes BytesToAudioClip(ByteView bytes, std::string_view audioType) {
    if (audioType != "WAV") throw Error("unsupport audioType: {}", audioType);
    const Wav wav(bytes);
    // The clip is mono whatever the file holds: the samples are those of the first channel, so the
    // channel count must stay 1.
    auto clip = std::make_shared<AudioClip>(wav.LeftChannel(), 1, wav.Frequency());
    clip->SetName("audioClipName");
    return {Value::Of(std::move(clip))};
}

}  // namespace

ConvertedWebRes BytesToType(const Type& type, const Bytes& bytes, std::string_view url) {
    if (type == TypeOf<std::string>()) return {Value::Of(engine::ValidUtf8(engine::AsText(bytes)))};
    if (type == TypeOf<Texture>()) return BytesToTexture2D(bytes);
    if (type == TypeOf<Bytes>()) return {Value::Of(bytes)};
    if (type == TypeOf<AudioClip>()) return BytesToAudioClip(bytes, GetAudioTypeByExtension(url));
    if (type == TypeOf<Sprite>()) return BytesToSprite(bytes);
    throw Error("[RemoteRes] Load: unsupported return type: {}", type.Name());
}

}  // namespace overture
