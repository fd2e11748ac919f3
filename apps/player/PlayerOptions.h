#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"

namespace overture::player {

struct PlayerOptions {
    engine::ApplicationOptions application;
    std::optional<Path> hostManifest;
    std::optional<Path> script;
    /// Keys and values for the key-value store.
    std::vector<std::pair<std::string, std::string>> settings;

    /// Empty when help was asked for, and has been printed. Throws `ArgumentError` for bad usage.
    static std::optional<PlayerOptions> Parse(int argc, char** argv);
};

}  // namespace overture::player
