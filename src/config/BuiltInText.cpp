/*
 * Opens a built-in resource by its bare name, such as "game-manifest", with the extensions that
 * the engine lists for text assets, and decodes the content.
 */
#include "config/BuiltInText.h"

#include "engine/base/Strings.h"
#include "engine/scene/AssetSource.h"

namespace overture {

std::optional<std::string> ReadBuiltInText(std::string_view name) {
    const auto& extensions = engine::AssetFormat::Of(TypeOf<engine::TextAsset>()).extensions;
    const auto file = engine::BuiltInResources().Open(name, extensions);
    if (!file) return std::nullopt;
    return engine::DecodeText(file->content);
}

}  // namespace overture
