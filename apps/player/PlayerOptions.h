#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/Application.h"

namespace overture::player {

/// A value for the key-value store, of the kind that Overture reads under its key.
struct Setting {
    std::string key;
    std::variant<std::int32_t, float, std::string> value;
};

struct PlayerOptions {
    engine::ApplicationOptions application;
    std::optional<Path> hostManifest;
    std::optional<Path> script;
    std::vector<Setting> settings;

    /// Empty when help was asked for, and has been printed. Throws `ArgumentError` for bad usage, such as a
    /// setting that Overture would not read. Says on standard error which keys Overture does not read at all.
    static std::optional<PlayerOptions> Parse(int argc, char** argv);
};

}  // namespace overture::player
