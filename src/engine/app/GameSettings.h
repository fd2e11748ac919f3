#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Asset.h"

namespace overture::engine {

/// The built-in resource Game.settings. A game may go without it.
struct GameSettings : Asset {
    std::optional<std::string> version;
    std::string bootScene = "Boot";
    std::optional<std::vector<std::string>> layers;

    static void Describe(TypeBuilder<GameSettings>& type) {
        type.Field("version", &GameSettings::version)
            .Field("bootScene", &GameSettings::bootScene)
            .Field("layers", &GameSettings::layers);
    }
};

}  // namespace overture::engine
