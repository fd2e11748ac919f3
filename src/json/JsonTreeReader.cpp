/*
 * Builds node trees by recursive descent over a reader's tokens. ReadNode makes a node and
 * ReadInto fills it, by way of ReadElements or ReadMembers, which call ReadNode for each child.
 * Children gather on two stacks shared by all open levels. Names are tried against those met
 * earlier at the same depth and position, so that rows of like objects reuse their keys.
 */
#include "json/JsonTreeReader.h"

#include "json/JsonData.h"
#include "json/JsonReader.h"

namespace overture {

JsonRef JsonTreeReader::ReadNode() {
    if (reader_.Token() == JsonToken::Null || reader_.Token() == JsonToken::ArrayEnd) return nullptr;
    JsonRef node = factory_ ? factory_() : arena_.MakeNode();
    ReadInto(*node);
    return node;
}

void JsonTreeReader::ReadInto(JsonData& node) {
    switch (reader_.Token()) {
        case JsonToken::ObjectStart: ReadMembers(node); break;
        case JsonToken::ArrayStart: ReadElements(node); break;
        case JsonToken::String: node.SetText(reader_.Text(), &arena_); break;
        case JsonToken::Int: node.SetInt(static_cast<std::int32_t>(reader_.Integer())); break;
        case JsonToken::Long: node.SetLong(reader_.Integer()); break;
        case JsonToken::Double: node.SetDouble(reader_.Double()); break;
        case JsonToken::Boolean: node.SetBoolean(reader_.Boolean()); break;
        default: node.SetJsonType(JsonType::None);
    }
}

void JsonTreeReader::ReadElements(JsonData& node) {
    // Entries below this index belong to enclosing arrays. In [1,[2,3]] the inner call starts at
    // 1, hands over entries 1 and 2, then cuts the stack back to one entry before its own node is
    // pushed.
    const std::size_t first = elements_.size();
    while (reader_.Read() && reader_.Token() != JsonToken::ArrayEnd) elements_.push_back(ReadNode());

    node.SetElements(std::span(elements_).subspan(first), arena_);
    elements_.resize(first);
}

void JsonTreeReader::ReadMembers(JsonData& node) {
    const std::size_t first = members_.size();
    if (recentKeys_.size() == depth_) recentKeys_.emplace_back();
    ++depth_;
    bool isRecent = false;
    while (reader_.Read(RecentName(members_.size() - first), isRecent) &&
           reader_.Token() != JsonToken::ObjectEnd) {
        // The key must be taken before the next Read moves the reader from the name to its value.
        JsonKey key = SharedKey(members_.size() - first, isRecent);
        reader_.Read();
        members_.push_back({std::move(key), ReadNode()});
    }
    --depth_;

    node.SetMembers(std::span(members_).subspan(first), arena_, keys_);
    members_.resize(first);
}

JsonKey JsonTreeReader::SharedKey(std::size_t position, bool isRecent) {
    std::vector<RecentKey>& recent = recentKeys_[depth_ - 1];
    if (isRecent || (position < recent.size() && recent[position].key == reader_.Text()))
        return JsonKeyStore::Again(recent[position].key);
    // After {"id":1,"hp":2}, the object {"id":3,"x":4} reuses the key at position 0 and replaces
    // the one at position 1.
    if (position >= recent.size()) recent.resize(position + 1);
    if (!keys_) keys_ = JsonKeyStore::Make();
    recent[position] = {keys_->Add(reader_.Text()), LiteralName(reader_.Text())};
    return JsonKeyStore::Again(recent[position].key);
}

const LiteralName* JsonTreeReader::RecentName(std::size_t position) const {
    const std::vector<RecentKey>& recent = recentKeys_[depth_ - 1];
    return position < recent.size() ? &recent[position].name : nullptr;
}

}  // namespace overture
