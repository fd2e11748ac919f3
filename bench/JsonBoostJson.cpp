// Boost.JSON, built here from its sources: its SAX parser for tokens, its value for the tree and the records,
// and its serializer, from a value made of the records, for the text.

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <boost/json/src.hpp>

#include "JsonRecords.h"

namespace overture::bench {
namespace {

namespace json = boost::json;
using boost::system::error_code;

/// Counts as our reader does, and puts together a string that comes in parts.
struct TokenCounter {
    // Boost.JSON's basic_parser requires these four limits of its handler. Converted to
    // std::size_t, -1 is the largest value there is, so in effect nothing is limited.
    static constexpr std::size_t max_array_size = -1;
    static constexpr std::size_t max_object_size = -1;
    static constexpr std::size_t max_string_size = -1;
    static constexpr std::size_t max_key_size = -1;

    std::size_t count = 0;
    // What has come so far of a string or key that arrives in pieces; empty between strings.
    std::string parts;

    // The count is at least 1 after the increment, so this returns true and the parser goes on.
    bool Count() { return ++count; }
    // Adds nothing to the count, since the string is counted once, when its last piece reaches
    // Whole.
    bool Part(json::string_view part) {
        parts.append(part);
        return true;
    }
    // A string that came in one piece finds `parts` empty and is counted without being copied. One
    // that came as "ab" and "c" is joined to "abc" and counts once.
    bool Whole(json::string_view last) {
        if (!parts.empty()) {
            parts.append(last);
            benchmark::DoNotOptimize(parts);
            // Without this the next string would be appended to this one.
            parts.clear();
        }
        return Count();
    }

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_array_begin(error_code&) { return Count(); }
    bool on_array_end(std::size_t, error_code&) { return Count(); }
    bool on_object_begin(error_code&) { return Count(); }
    bool on_object_end(std::size_t, error_code&) { return Count(); }
    bool on_string_part(json::string_view part, std::size_t, error_code&) { return Part(part); }
    bool on_string(json::string_view last, std::size_t, error_code&) { return Whole(last); }
    // Keys can share the buffer with strings because a key is complete before its value begins.
    bool on_key_part(json::string_view part, std::size_t, error_code&) { return Part(part); }
    bool on_key(json::string_view last, std::size_t, error_code&) { return Whole(last); }
    // The pieces of a number are passed over, as the call with the finished number counts it.
    bool on_number_part(json::string_view, error_code&) { return true; }
    bool on_int64(std::int64_t, json::string_view, error_code&) { return Count(); }
    bool on_uint64(std::uint64_t, json::string_view, error_code&) { return Count(); }
    bool on_double(double, json::string_view, error_code&) { return Count(); }
    bool on_bool(bool, error_code&) { return Count(); }
    bool on_null(error_code&) { return Count(); }
    bool on_comment_part(json::string_view, error_code&) { return true; }
    bool on_comment(json::string_view, error_code&) { return true; }
};

std::size_t CountTokens(const std::string& text) {
    json::basic_parser<TokenCounter> parser(json::parse_options{});
    error_code error;
    // The false says that no more text follows, so a document that breaks off is reported as an
    // error.
    parser.write_some(false, text.data(), text.size(), error);
    if (error) throw boost::system::system_error(error);
    return parser.handler().count;
}

// Gives the number of tokens that the tree's text would have: a container counts for its start and
// its end, and a member's key for one more. For {"a":[1,2]} the array gives 4, the key 1 and the
// object 2, together 7.
std::size_t CountNodes(const json::value& value) {
    std::size_t count = 1;
    if (const json::object* object = value.if_object()) {
        for (const auto& member : *object) count += 1 + CountNodes(member.value());
        ++count;
    } else if (const json::array* array = value.if_array()) {
        for (const json::value& element : *array) count += CountNodes(element);
        ++count;
    }
    return count;
}

/// Its fastest storage, which frees all at once.
std::size_t MakeTree(const std::string& text, bool count) {
    // Must be declared before the value that uses it: the pointer passed to parse does not own the
    // storage, which therefore has to be destroyed last.
    json::monotonic_resource storage;
    const json::value root = json::parse(text, &storage);
    return count ? CountNodes(root) : 0;
}

// Copies the characters into a std::string, so that the text outlives the storage of the parsed
// value.
std::string TextOf(const json::value& value) {
    const json::string& text = value.as_string();
    return {text.data(), text.size()};
}

// to_number throws if the value cannot be held exactly by an int, rather than cutting it off.
int IntOf(const json::value& value) {
    return value.to_number<int>();
}

// Looks each member up by its key, so their order in the text does not matter; at() throws if one
// is absent.
Stage ReadStage(const json::object& object) {
    Stage stage{
        .id = IntOf(object.at("id")),
        .opensAt = object.at("opensAt").to_number<std::int64_t>(),
        .difficulty = object.at("difficulty").to_number<double>(),
        .enabled = object.at("enabled").as_bool(),
        .repeatable = object.at("repeatable").as_bool(),
        .name = TextOf(object.at("name")),
        .icon = TextOf(object.at("icon")),
        .title = TextOf(object.at("title")),
        .description = TextOf(object.at("description")),
    };
    const json::array& enemies = object.at("enemies").as_array();
    stage.enemies.reserve(enemies.size());
    for (const json::value& enemy : enemies) stage.enemies.push_back(IntOf(enemy));
    const json::object& reward = object.at("reward").as_object();
    // These are given by position and so must keep the order in which Reward declares its members.
    stage.reward = {IntOf(reward.at("itemId")), IntOf(reward.at("amount")),
                    reward.at("chance").to_number<double>()};
    return stage;
}

// The records own their strings and vectors, so they remain valid when the storage is freed on
// return.
Stages ReadStages(const std::string& text) {
    json::monotonic_resource storage;
    const json::value root = json::parse(text, &storage);
    Stages stages;
    stages.reserve(root.as_array().size());
    for (const json::value& stage : root.as_array()) stages.push_back(ReadStage(stage.as_object()));
    return stages;
}

// Hands the same storage to each container it makes. Boost.JSON can move an array into an object
// without copying its elements only if both use the same storage.
json::value ValueOf(const Stage& stage, json::storage_ptr storage) {
    json::array enemies(storage);
    enemies.reserve(stage.enemies.size());
    for (const int enemy : stage.enemies) enemies.emplace_back(enemy);
    return json::object(
        {
            {"id", stage.id},
            {"opensAt", stage.opensAt},
            {"difficulty", stage.difficulty},
            {"enabled", stage.enabled},
            {"repeatable", stage.repeatable},
            {"name", stage.name},
            {"icon", stage.icon},
            {"title", stage.title},
            {"description", stage.description},
            {"enemies", std::move(enemies)},
            {"reward", json::object({{"itemId", stage.reward.itemId},
                                     {"amount", stage.reward.amount},
                                     {"chance", stage.reward.chance}},
                                    storage)},
        },
        storage);
}

std::size_t WriteStages(const Stages& stages, std::string* text) {
    json::monotonic_resource storage;
    // Built on the storage that ValueOf is given, so push_back takes each record over instead of
    // copying it deeply.
    json::array root(&storage);
    root.reserve(stages.size());
    for (const Stage& stage : stages) root.push_back(ValueOf(stage, &storage));
    std::string written = json::serialize(root);
    // Read before the text may be moved away, after which the string's size would no longer be
    // known.
    const std::size_t size = written.size();
    if (text) *text = std::move(written);
    return size;
}

}  // namespace

// The functions named here are those of this file's anonymous namespace, so they do not clash with
// the benchmark's own CountTokens.
JsonPeer BoostJsonPeer() {
    return {.name = "boost.json",
            .countTokens = CountTokens,
            .makeTree = MakeTree,
            .readStages = ReadStages,
            .writeStages = WriteStages};
}

}  // namespace overture::bench
