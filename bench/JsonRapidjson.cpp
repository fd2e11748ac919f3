// RapidJSON: its SAX reader for tokens, its document for the tree and the records, its writer for the text.
// Every read validates UTF-8 and rounds numbers exactly, as ours does.

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "JsonRecords.h"

namespace overture::bench {
namespace {

// Shared by the token reader and both document parses, so that all three do the same checking.
// Without the full-precision flag, RapidJSON's quicker number path may miss the nearest double by
// a few units in the last place.
constexpr unsigned kFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;

// The base class turns each SAX event, names included, into a call of Default() on this type.
// {"a":[1,2]} gives seven: two braces, one name, two brackets and two numbers.
struct TokenCounter : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TokenCounter> {
    // Doubles as the handler's answer: the new count is at least 1, so it converts to true and the
    // reader carries on.
    std::size_t count = 0;

    /// Every event ends up here.
    bool Default() { return ++count; }
};

// Takes the reader's result directly and a Document through its conversion to ParseResult, so both
// kinds of parse fail with the same exception.
void Refuse(rapidjson::ParseResult result) {
    if (result.IsError()) throw std::runtime_error("RapidJSON refused the text");
}

// The stream is given no length: it ends at the null that c_str() guarantees.
std::size_t CountTokens(const std::string& text) {
    rapidjson::StringStream stream(text.c_str());
    TokenCounter counter;
    rapidjson::Reader reader;
    Refuse(reader.Parse<kFlags>(stream, counter));
    return counter.count;
}

// Agrees with CountTokens on the same text. For {"a":[1,2]} the array gives 1 + 2 + 1 = 4, its
// name makes that 5, and the two braces make it 7.
std::size_t CountNodes(const rapidjson::Value& value) {
    std::size_t count = 1;
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) count += 1 + CountNodes(member.value);
        // The initial 1 stood for the opening bracket; this is the closing one. A scalar keeps
        // just the 1.
        ++count;
    } else if (value.IsArray()) {
        for (const auto& element : value.GetArray()) count += CountNodes(element);
        ++count;
    }
    return count;
}

// The document dies on return, so a call covers both building and freeing the tree. With `count`
// off the walk is skipped and the result is 0.
std::size_t MakeTree(const std::string& text, bool count) {
    rapidjson::Document document;
    Refuse(document.Parse<kFlags>(text.c_str(), text.size()));
    return count ? CountNodes(document) : 0;
}

// Passes the length along, so a string with an escaped null inside is copied whole.
std::string TextOf(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

// Each lookup compares member names from the front of the object. The names must be present with
// the expected types, because RapidJSON checks that by assertion and not through a result that
// Refuse could see.
Stage ReadStage(const rapidjson::Value& object) {
    Stage stage{
        .id = object["id"].GetInt(),
        .opensAt = object["opensAt"].GetInt64(),
        .difficulty = object["difficulty"].GetDouble(),
        .enabled = object["enabled"].GetBool(),
        .repeatable = object["repeatable"].GetBool(),
        .name = TextOf(object["name"]),
        .icon = TextOf(object["icon"]),
        .title = TextOf(object["title"]),
        .description = TextOf(object["description"]),
    };
    // A view of the array inside the document, not a copy, so the document has to outlive it.
    const auto enemies = object["enemies"].GetArray();
    stage.enemies.reserve(enemies.Size());
    for (const auto& enemy : enemies) stage.enemies.push_back(enemy.GetInt());
    const rapidjson::Value& reward = object["reward"];
    stage.reward = {reward["itemId"].GetInt(), reward["amount"].GetInt(), reward["chance"].GetDouble()};
    return stage;
}

Stages ReadStages(const std::string& text) {
    rapidjson::Document document;
    Refuse(document.Parse<kFlags>(text.c_str(), text.size()));
    Stages stages;
    // The tree is complete by now, so the number of stages is known and the vector allocates its
    // storage once.
    stages.reserve(document.Size());
    for (const auto& stage : document.GetArray()) stages.push_back(ReadStage(stage));
    return stages;
}

std::size_t WriteStages(const Stages& stages, std::string* text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    const auto string = [&](const std::string& value) {
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    };
    // The writer puts in commas and colons by itself, going by the order of calls: within an
    // object each Key must be followed by exactly one value, and each Start needs its End.
    writer.StartArray();
    for (const Stage& stage : stages) {
        writer.StartObject();
        writer.Key("id");
        writer.Int(stage.id);
        writer.Key("opensAt");
        writer.Int64(stage.opensAt);
        writer.Key("difficulty");
        writer.Double(stage.difficulty);
        writer.Key("enabled");
        writer.Bool(stage.enabled);
        writer.Key("repeatable");
        writer.Bool(stage.repeatable);
        writer.Key("name");
        string(stage.name);
        writer.Key("icon");
        string(stage.icon);
        writer.Key("title");
        string(stage.title);
        writer.Key("description");
        string(stage.description);
        writer.Key("enemies");
        writer.StartArray();
        for (const int enemy : stage.enemies) writer.Int(enemy);
        writer.EndArray();
        writer.Key("reward");
        writer.StartObject();
        writer.Key("itemId");
        writer.Int(stage.reward.itemId);
        writer.Key("amount");
        writer.Int(stage.reward.amount);
        writer.Key("chance");
        writer.Double(stage.reward.chance);
        writer.EndObject();
        writer.EndObject();
    }
    writer.EndArray();
    // The copy is made only on request; with a null `text` the caller still gets the size in
    // bytes, without a terminating null.
    if (text) *text = {buffer.GetString(), buffer.GetSize()};
    return buffer.GetSize();
}

}  // namespace

JsonPeer RapidjsonPeer() {
    return {.name = "rapidjson",
            .countTokens = CountTokens,
            .makeTree = MakeTree,
            .readStages = ReadStages,
            .writeStages = WriteStages};
}

}  // namespace overture::bench
