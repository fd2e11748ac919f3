// Our reader, tree and mapper against nlohmann/json, on 5 MB of configuration-like records.

#include <random>

#include <nlohmann/json.hpp>

#include "Harness.h"
#include "json/JsonMapper.h"

namespace overture::bench {
namespace {

using Reference = nlohmann::json;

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
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Reward, itemId, amount, chance)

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
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Stage, id, opensAt, difficulty, enabled, repeatable, name, icon, title,
                                   description, enemies, reward)

using Stages = std::vector<Stage>;

Stages MakeStages(std::size_t bytes) {
    std::mt19937 random(1);
    const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
    Stages stages;
    for (std::size_t size = 0; size < bytes;
         size += JsonMapper::Instance().ToJson(stages.back()).size() + 1) {
        const int id = static_cast<int>(stages.size());
        stages.push_back(
            {.id = id,
             .opensAt = 1'700'000'000'000 + below(1'000'000'000),
             .difficulty = below(1'000'000) / 1000.0,
             .enabled = below(2) == 0,
             .repeatable = below(4) == 0,
             .name = fmt::format("stage_{}", id),
             .icon = fmt::format("ui/icons/chapter{}/stage_{}.png", below(40), id),
             .title = fmt::format("第{}关：迷雾森林", id),
             .description = fmt::format("在{}回合内击败所有敌人，\n即可获得\"稀有\"奖励。", below(30)),
             .enemies = std::vector<int>(2 + below(7)),
             .reward = {below(100'000), below(500), below(10'000) / 10'000.0}});
        for (int& enemy : stages.back().enemies) enemy = below(100'000);
    }
    return stages;
}

/// Does for an event what the loop over our reader does for a token.
struct EventCounter final : Reference::json_sax_t {
    std::size_t count = 0;

    bool null() override { return ++count; }
    bool boolean(bool) override { return ++count; }
    bool number_integer(number_integer_t) override { return ++count; }
    bool number_unsigned(number_unsigned_t) override { return ++count; }
    bool number_float(number_float_t, const string_t&) override { return ++count; }
    bool string(string_t&) override { return ++count; }
    bool binary(binary_t&) override { return ++count; }
    bool start_object(std::size_t) override { return ++count; }
    bool key(string_t&) override { return ++count; }
    bool end_object() override { return ++count; }
    bool start_array(std::size_t) override { return ++count; }
    bool end_array() override { return ++count; }
    bool parse_error(std::size_t, const std::string&, const Reference::exception&) override { return false; }
};

std::size_t CountTokens(const std::string& text) {
    std::size_t count = 0;
    for (JsonReader reader(text); reader.Read();) ++count;
    return count;
}

std::size_t CountEvents(const std::string& text) {
    EventCounter counter;
    Reference::sax_parse(text, &counter);
    return counter.count;
}

/// The result is made and destroyed within the timed run.
Contender Making(auto function) {
    return {[function] { benchmark::DoNotOptimize(function()); }};
}

}  // namespace

void Run() {
    JsonMapper& mapper = JsonMapper::Instance();
    const Stages stages = MakeStages(5'000'000);
    const std::string text = mapper.ToJson(stages);
    Require(CountTokens(text) == CountEvents(text), "both see the same tokens");
    Require(mapper.ToObject(text)->ToJson() == text, "the tree holds the whole text");
    Require(Reference::parse(text).get<Stages>() == stages, "the reference reads what we write");
    Require(mapper.ToObject<Stages>(Reference(stages).dump()) == stages, "we read what the reference writes");

    Compare("json.tokens", Making([&] { return CountTokens(text); }), "nlohmann",
            Making([&] { return CountEvents(text); }));
    Compare("json.tree", Making([&] { return mapper.ToObject(text); }), "nlohmann",
            Making([&] { return Reference::parse(text); }));
    Compare("json.typed", Making([&] { return mapper.ToObject<Stages>(text); }), "nlohmann",
            Making([&] { return Reference::parse(text).get<Stages>(); }));
    Compare("json.write", Making([&] { return mapper.ToJson(stages); }), "nlohmann",
            Making([&] { return Reference(stages).dump(); }));
}

}  // namespace overture::bench
