/*
 * Answers configuration look-ups from four JSON layers, trying each in turn through `FirstAnswer`
 * until one has the key. Layers are parsed on first need and then kept, so an answer from an early
 * layer leaves the later ones unloaded. The editor look-ups go round this cache and parse the
 * built-in text on every call.
 */
#include "config/GameManifestManager.h"

#include <optional>

#include "config/BuiltInText.h"
#include "engine/base/Log.h"
#include "json/JsonMapper.h"
#include "native/NativeBridge.h"

namespace overture {
namespace {

std::string BuiltInLayerText() {
    auto text = ReadBuiltInText("game-manifest");
    if (!text) throw FileNotFoundError("[GameManifestManager] the built-in game-manifest.json was not found");
    return std::move(*text);
}

JsonRef ParseLayer(std::string_view text) {
    return JsonMapper::Instance().ToObject(text);
}

JsonRef LogAndParseLayer(std::string_view label, std::string_view text) {
    Log::Info("[GameManifestManager] {}: {}", label, text);
    return ParseLayer(text);
}

}  // namespace

template <class Read>
auto GameManifestManager::FirstAnswer(Read read) {
    // `decltype` does not evaluate its operand, so a null `webManifest` is not dereferenced here.
    // The answer's type must start out false and turn true once filled.
    decltype(read(*webManifest)) answer;
    if (webManifest) answer = read(*webManifest);
    if (!answer) answer = read(*NariveManifest());
    if (!answer) answer = read(*OverrideManifest());
    if (!answer) answer = read(*BuiltInManifest());
    return answer;
}

std::string GameManifestManager::Get(std::string_view key, std::string_view defaultValue) {
    if (!engine::System::IsPlaying()) return GetInEditor(key, defaultValue);
    // The optional tells a missing key from an empty text: the first lets the search go on, the
    // second ends it.
    const auto text =
        FirstAnswer([&](JsonData& layer) { return layer.TryGet<std::optional<std::string>>(key, {}); });
    return text.value_or(std::string(defaultValue));
}

JsonRef GameManifestManager::GetObject(std::string_view key) {
    return FirstAnswer([&](JsonData& layer) { return layer.TryGet(key, JsonRef()); });
}

std::string GameManifestManager::GetInEditor(std::string_view key, std::string_view defaultValue) {
    return ParseLayer(BuiltInLayerText())->TryGet(key, std::string(defaultValue));
}

JsonRef GameManifestManager::GetObjectInEditor(std::string_view key) {
    return ParseLayer(BuiltInLayerText())->TryGet(key, JsonRef());
}

const JsonRef& GameManifestManager::NariveManifest() {
    if (nativeManifest_) return nativeManifest_;
    // Stored before the host is asked, so that a throw from the call or from the parser leaves an
    // empty object behind and the host is not asked again.
    nativeManifest_ = JsonRef::New();
    HostText text;
    if (NativeBridge::IsSupported())
        text = NativeBridge::Call("NativeLuncherManifestManager", "GetRawString");
    return nativeManifest_ = LogAndParseLayer("nativeManifest", text.value_or(""));
}

const JsonRef& GameManifestManager::OverrideManifest() {
    if (overrideManifest_) return overrideManifest_;
    constexpr std::string_view kName = "game-manifest-override";
    const auto text = ReadBuiltInText(kName);
    // Assigned only after parsing, so a malformed file fails again at the next look-up that gets
    // here, while a missing one is remembered as an empty object.
    return overrideManifest_ = text ? LogAndParseLayer(kName, *text) : JsonRef::New();
}

const JsonRef& GameManifestManager::BuiltInManifest() {
    // A failure stores nothing here either, and the next look-up tries again.
    if (!builtInManifest_) builtInManifest_ = LogAndParseLayer("builtInManifest", BuiltInLayerText());
    return builtInManifest_;
}

}  // namespace overture
