#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"

namespace overture::bench {

/// The configuration-like records that the JSON benchmark reads and writes.
struct Reward {
    int itemId = 0;
    int amount = 0;
    double chance = 0;

    bool operator==(const Reward&) const = default;
    static void Describe(TypeBuilder<Reward>& type) {
        type.Field("itemId", &Reward::itemId)
            .Field("amount", &Reward::amount)
            .Field("chance", &Reward::chance);
    }
};

struct Stage {
    int id = 0;
    std::int64_t opensAt = 0;
    double difficulty = 0;
    bool enabled = false;
    bool repeatable = false;
    std::string name, icon, title, description;
    std::vector<int> enemies;
    Reward reward;

    bool operator==(const Stage&) const = default;
    static void Describe(TypeBuilder<Stage>& type) {
        type.Field("id", &Stage::id)
            .Field("opensAt", &Stage::opensAt)
            .Field("difficulty", &Stage::difficulty);
        type.Field("enabled", &Stage::enabled).Field("repeatable", &Stage::repeatable);
        type.Field("name", &Stage::name).Field("icon", &Stage::icon).Field("title", &Stage::title);
        type.Field("description", &Stage::description).Field("enemies", &Stage::enemies);
        type.Field("reward", &Stage::reward);
    }
};

using Stages = std::vector<Stage>;

/// What another library does for each line, the fastest way it offers. Each starts from the same text or
/// records as ours, and each function that a library lacks is null.
struct JsonPeer {
    const char* name;
    /// Visits every token, with its string unescaped and its number parsed, and counts them as our reader
    /// does: each bracket, name and value.
    std::size_t (*countTokens)(const std::string& text) = nullptr;
    /// Makes the library's tree and destroys it. When `count` is on, counts its nodes as `countTokens` does.
    std::size_t (*makeTree)(const std::string& text, bool count) = nullptr;
    /// Parses and copies what it finds into the records by hand.
    Stages (*readStages)(const std::string& text) = nullptr;
    /// Writes the records compactly in the order that they are described in. Gives the size of the text, and
    /// the text itself when asked.
    std::size_t (*writeStages)(const Stages& stages, std::string* text) = nullptr;
};

JsonPeer SimdjsonPeer();
JsonPeer RapidjsonPeer();
JsonPeer BoostJsonPeer();

}  // namespace overture::bench
