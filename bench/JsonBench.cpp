// Our reader, tree, mapper and writer on 5 MB of configuration-like records: each against the fastest of
// simdjson, RapidJSON and Boost.JSON at the same work, and against nlohmann/json.

#include <functional>
#include <random>

#include <nlohmann/json.hpp>

#include "Harness.h"
#include "HeapPeak.h"
#include "JsonRecords.h"
#include "json/JsonMapper.h"

namespace overture::bench {

// The macros generate to_json and from_json with the member names as keys. They stand in the
// namespace of the types, outside the anonymous one, because nlohmann/json finds these functions
// by argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Reward, itemId, amount, chance)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Stage, id, opensAt, difficulty, enabled, repeatable, name, icon, title,
                                   description, enemies, reward)

namespace {

using Reference = nlohmann::json;

// The fixed seed gives the same sequence of random numbers in each run, and the braces below draw
// from it in order, so the records stay the same from run to run.
Stages MakeStages(std::size_t bytes) {
    std::mt19937 random(1);
    const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
    Stages stages;
    // The step runs after the body, so back() is the record just added; the 1 stands for the comma
    // that follows it. The loop ends with the record that brings the sum to `bytes` or above.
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
        // The vector was made with 2 to 8 zeros, which are given their values here.
        for (int& enemy : stages.back().enemies) enemy = below(100'000);
    }
    return stages;
}

/// Does for an event what the loop over our reader does for a token.
struct EventCounter final : Reference::json_sax_t {
    // {"a":1} comes to four: the start of the object, the key, the number and the end of the
    // object.
    std::size_t count = 0;

    // The incremented count is never zero here, so it converts to true, which tells the parser to
    // go on.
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
    // False ends the parse without the exception being thrown.
    bool parse_error(std::size_t, const std::string&, const Reference::exception&) override { return false; }
};

// The reader is made and destroyed within the call, so a timed run pays for that as well as for
// the reading.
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

/// Writes the tree 100 times, each text taken away as a caller that sends it would. Between the writes,
/// `between` may change another tree.
Contender Writing(const JsonRef& tree, std::function<void()> between = {}) {
    // The captures are copies because the contender is run after this function has returned, when
    // its parameters are gone.
    return {[=] {
        for (int i = 0; i < 100; ++i) {
            std::string text = tree->ToJson();
            benchmark::DoNotOptimize(text.data());
            // An empty std::function throws when it is called, so the default has to be skipped.
            if (between) between();
        }
    }};
}

/// What keeping a text costs: a new tree from `make`, written once to be kept, against the same tree written
/// into a writer of the caller's.
void CompareKeeping(std::string_view name, const std::function<JsonRef()>& make) {
    // Both contenders share this variable, and each has makeTree as its prepare, so every run
    // writes a tree that has not been written before and the making is not timed.
    JsonRef tree;
    const auto makeTree = [&] {
        // Lets go of the old tree before the new one is made; a plain assignment would build the
        // new one while the old one still held its memory.
        tree = nullptr;
        tree = make();
    };
    const Contender writeToKeep{[&] { benchmark::DoNotOptimize(tree->ToJson()); }, makeTree};
    const Contender writeInto{[&] {
                                  JsonWriter writer;
                                  tree->ToJson(writer);
                                  benchmark::DoNotOptimize(writer.TakeText());
                              },
                              makeTree};
    Compare(name, writeToKeep, "writer", writeInto);
}

/// The same tree made as code makes one, a node at a time, so that its nodes stand apart in no order.
JsonRef MadeNodeByNode(const JsonRef& node) {
    // A null reference stays null, both at the root and as a member or an element. The function
    // calls itself for each level of nesting.
    if (!node) return nullptr;
    switch (node->GetJsonType()) {
        case JsonType::None: return JsonRef::New();
        case JsonType::Object: {
            JsonRef made = JsonRef::New();
            // The type is set before the loop, so that an object without members still comes out
            // as an object; the array below is treated the same way.
            made->SetJsonType(JsonType::Object);
            for (const auto& [key, value] : node->Members()) made->Set(key.View(), MadeNodeByNode(value));
            return made;
        }
        case JsonType::Array: {
            JsonRef made = JsonRef::New();
            made->SetJsonType(JsonType::Array);
            for (const JsonRef& element : node->Elements()) made->Add(MadeNodeByNode(element));
            return made;
        }
        case JsonType::String: return std::string(node->GetString());
        case JsonType::Int: return node->GetInt();
        case JsonType::Long: return node->GetLong();
        case JsonType::Double: return node->GetDouble();
        case JsonType::Boolean: return node->GetBoolean();
    }
    // Reached only if the type is none of the cases above.
    return nullptr;
}

/// The result is made and destroyed within the timed run.
Contender Making(auto function) {
    // The result is a temporary that lives until the end of the statement, so its destructor runs
    // before the clock is stopped.
    return {[function] { benchmark::DoNotOptimize(function()); }};
}

}  // namespace

// Checks that the libraries agree on the records before it times them, so that no line compares
// different work. The text and the records are captured by reference in the contenders and must
// live until the last Compare has returned.
void Run() {
    JsonMapper& mapper = JsonMapper::Instance();
    const Stages stages = MakeStages(5'000'000);
    const std::string text = mapper.ToJson(stages);
    const std::size_t tokens = CountTokens(text);
    Require(tokens == CountEvents(text), "both see the same tokens");
    Require(mapper.ToObject(text)->ToJson() == text, "the tree holds the whole text");
    Require(Reference::parse(text).get<Stages>() == stages, "the reference reads what we write");
    Require(mapper.ToObject<Stages>(Reference(stages).dump()) == stages, "we read what the reference writes");

    std::vector<Peer> tokenPeers, treePeers, typedPeers, writePeers;
    for (const JsonPeer& peer : {SimdjsonPeer(), RapidjsonPeer(), BoostJsonPeer()}) {
        const std::string_view name = peer.name;
        Require(peer.countTokens(text) == tokens, fmt::format("{} sees the same tokens", name));
        // The peer is captured by copy, since the list that the loop runs over is gone by the time
        // the contenders are compared.
        tokenPeers.push_back({name, Making([&text, peer] { return peer.countTokens(text); })});
        // With true the peer also walks its tree and counts the tokens, which serves the check;
        // the timed call passes false and so leaves the walk out.
        Require(peer.makeTree(text, true) == tokens, fmt::format("{}'s tree holds every token", name));
        treePeers.push_back({name, Making([&text, peer] { return peer.makeTree(text, false); })});
        Require(peer.readStages(text) == stages, fmt::format("{} reads the records", name));
        typedPeers.push_back({name, Making([&text, peer] { return peer.readStages(text); })});
        // A peer that gives no writer still takes part in the other comparisons and is only left
        // out of this one.
        if (!peer.writeStages) continue;
        std::string written;
        peer.writeStages(stages, &written);
        Require(mapper.ToObject<Stages>(written) == stages, fmt::format("we read what {} writes", name));
        // Null in place of the string means that the timed run does not hand the text out, as the
        // check above needed.
        writePeers.push_back({name, Making([&stages, peer] { return peer.writeStages(stages, nullptr); })});
    }

    Compare("json.tokens", Making([&] { return CountTokens(text); }), tokenPeers);
    Compare("json.tokens.nlohmann", Making([&] { return CountTokens(text); }), "nlohmann",
            Making([&] { return CountEvents(text); }));
    Compare("json.tree", Making([&] { return mapper.ToObject(text); }), treePeers);
    // The peak covers whatever the parse holds at its height, including memory that it gives back
    // before the tree is done.
    const std::size_t treeMemory = PeakHeapRise([&] { benchmark::DoNotOptimize(mapper.ToObject(text)); });
    // Has the layout of the lines that Compare prints, and here too a higher ratio is better: 5 MB
    // of text in a tree that takes 10 MB gives 0.50.
    fmt::print("{:<20} ours {:>10.3f} MB   {:<12} {:>10.3f} MB   ratio {:.2f}\n", "json.tree.memory",
               treeMemory / 1e6, "text", text.size() / 1e6, static_cast<double>(text.size()) / treeMemory);
    Compare("json.tree.nlohmann", Making([&] { return mapper.ToObject(text); }), "nlohmann",
            Making([&] { return Reference::parse(text); }));
    Compare("json.typed", Making([&] { return mapper.ToObject<Stages>(text); }), typedPeers);
    Compare("json.typed.nlohmann", Making([&] { return mapper.ToObject<Stages>(text); }), "nlohmann",
            Making([&] { return Reference::parse(text).get<Stages>(); }));
    Compare("json.write", Making([&] { return mapper.ToJson(stages); }), writePeers);
    // The reference has to build its own tree from the records before it can write them, and that
    // is part of the time.
    Compare("json.write.nlohmann", Making([&] { return mapper.ToJson(stages); }), "nlohmann",
            Making([&] { return Reference(stages).dump(); }));

    // Cuts at the first comma between two records past 4,000,000 bytes and closes the array again,
    // so [{…},{…},{…}] may become [{…},{…}]. Inside a record no comma is followed by a brace: the
    // enemies are numbers and the reward follows its key.
    const std::string part = text.substr(0, text.find(",{", 4'000'000)) + "]";
    const JsonRef tree = mapper.ToObject(part);
    CompareKeeping("json.cached.first", [&] { return mapper.ToObject(part); });
    // Copies the nodes of `tree`, so both lines write the same content and differ in how the tree
    // came about.
    CompareKeeping("json.cached.built", [&] { return MadeNodeByNode(tree); });

    // A small separate tree, written once before the timing starts.
    const JsonRef other = mapper.ToObject("{'count':0}");
    other->ToJson();
    int count = 0;
    const auto changeOther = [&] {
        // The count goes on rising across all the runs, so each call sets a value that the tree
        // did not hold before.
        other->Set("count", ++count);
        other->ToJson();
    };
    // Both sides write the same large tree 100 times, but ours also changes and writes the small
    // one after each write. A ratio near 1 means that this work costs little beside the writes of
    // the large tree.
    Compare("json.cached", Writing(tree, changeOther), "unchanged", Writing(tree));
}

}  // namespace overture::bench
