// simdjson, through its on-demand front end for tokens and records and its DOM for the tree.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "JsonRecords.h"

namespace overture::bench {
namespace {

namespace ondemand = simdjson::ondemand;

/// The one on-demand parser, kept across reads as simdjson's documentation advises: it keeps the buffers of
/// the last document for the next. The benchmark reads on one thread.
ondemand::parser& OnDemandParser() {
    // Made on the first call. A document made by iterate() uses this parser's buffers, so finish
    // with one document before starting the next.
    static ondemand::parser parser;
    return parser;
}

// Moves forward through the text and consumes the value, so each value can be counted once. Errors
// surface as exceptions when simdjson's results convert to plain values.
std::size_t CountValue(ondemand::value value) {
    switch (value.type()) {
        case ondemand::json_type::object: {
            // Both brackets at once; an empty object is therefore 2.
            std::size_t count = 2;
            for (auto field : value.get_object()) {
                // The name is unescaped before the value is touched, as the reader only goes
                // forward. DoNotOptimize keeps the compiler from dropping work whose result is not
                // used otherwise.
                benchmark::DoNotOptimize(std::string_view(field.unescaped_key()));
                count += 1 + CountValue(field.value());
            }
            return count;
        }
        case ondemand::json_type::array: {
            std::size_t count = 2;
            for (auto element : value.get_array()) count += CountValue(element.value());
            return count;
        }
        case ondemand::json_type::string:
            benchmark::DoNotOptimize(std::string_view(value.get_string()));
            break;
        case ondemand::json_type::number:
            benchmark::DoNotOptimize(ondemand::number(value.get_number()));
            break;
        case ondemand::json_type::boolean: benchmark::DoNotOptimize(bool(value.get_bool())); break;
        case ondemand::json_type::null: benchmark::DoNotOptimize(bool(value.is_null())); break;
    }
    return 1;
}

std::size_t CountTokens(const std::string& text) {
    // Copies the text, because simdjson reads a little past the end and needs padding there. The
    // copy must outlive the document.
    const simdjson::padded_string padded(text);
    ondemand::document document = OnDemandParser().iterate(padded);
    // Works for a root that is an object or an array; simdjson reports an error for a scalar root
    // here.
    const std::size_t count = CountValue(document.get_value());
    return count;
}

// Counts as CountValue does, but on a finished tree: [true,{"a":1}] gives 2 + 1 + (2 + 1 + 1) = 7.
std::size_t CountElement(simdjson::dom::element element) {
    switch (element.type()) {
        case simdjson::dom::element_type::OBJECT: {
            std::size_t count = 2;
            for (const auto field : simdjson::dom::object(element)) count += 1 + CountElement(field.value);
            return count;
        }
        case simdjson::dom::element_type::ARRAY: {
            std::size_t count = 2;
            for (const auto item : simdjson::dom::array(element)) count += CountElement(item);
            return count;
        }
        default: return 1;
    }
}

std::size_t MakeTree(const std::string& text, bool count) {
    // One parser for every read, as simdjson advises: it keeps its buffers from one document to the next.
    static simdjson::dom::parser parser;
    const simdjson::padded_string padded(text);
    // Only a handle into the parser's own document, which the next parse replaces.
    const simdjson::dom::element root = parser.parse(padded);
    return count ? CountElement(root) : 0;
}

// Reads 64 bits and then narrows without a range check, so the text has to keep its numbers within
// Integer.
template <class Integer>
Integer ToInteger(ondemand::value value) {
    return static_cast<Integer>(std::int64_t(value.get_int64()));
}

// Asks for the fields in the order in which Stage describes them. A lookup goes on from the last
// position, so text in that order is read in one pass; other orders are found too, after searching
// round the object.
Stage ReadStage(ondemand::object object) {
    Stage stage;
    stage.id = ToInteger<int>(object["id"]);
    stage.opensAt = object["opensAt"].get_int64();
    stage.difficulty = object["difficulty"].get_double();
    stage.enabled = object["enabled"].get_bool();
    stage.repeatable = object["repeatable"].get_bool();
    // The view points into the parser's string buffer; the assignment copies it, so the record
    // outlives the document.
    stage.name = std::string_view(object["name"]);
    stage.icon = std::string_view(object["icon"]);
    stage.title = std::string_view(object["title"]);
    stage.description = std::string_view(object["description"]);
    for (auto enemy : object["enemies"].get_array()) stage.enemies.push_back(ToInteger<int>(enemy.value()));
    ondemand::object reward = object["reward"];
    stage.reward.itemId = ToInteger<int>(reward["itemId"]);
    stage.reward.amount = ToInteger<int>(reward["amount"]);
    stage.reward.chance = reward["chance"].get_double();
    return stage;
}

Stages ReadStages(const std::string& text) {
    const simdjson::padded_string padded(text);
    ondemand::document document = OnDemandParser().iterate(padded);
    Stages stages;
    // Each stage is read to its end before the loop moves on, since all of them share one position
    // in the text. The length is not known beforehand, so the vector grows as it goes.
    for (auto stage : document.get_array()) stages.push_back(ReadStage(stage.get_object()));
    return stages;
}

}  // namespace

JsonPeer SimdjsonPeer() {
    // writeStages stays null, which marks it as not offered.
    return {.name = "simdjson", .countTokens = CountTokens, .makeTree = MakeTree, .readStages = ReadStages};
}

}  // namespace overture::bench
