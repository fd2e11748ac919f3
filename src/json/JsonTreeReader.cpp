#include "json/JsonTreeReader.h"

#include <iterator>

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
        case JsonToken::String:
            node.Changed().emplace<std::string>(reader_.Text());
            node.noText_ = false;
            break;
        case JsonToken::Int: node.SetInt(static_cast<std::int32_t>(reader_.Integer())); break;
        case JsonToken::Long: node.SetLong(reader_.Integer()); break;
        case JsonToken::Double: node.SetDouble(reader_.Double()); break;
        case JsonToken::Boolean: node.SetBoolean(reader_.Boolean()); break;
        default: node.SetJsonType(JsonType::None);
    }
}

void JsonTreeReader::ReadElements(JsonData& node) {
    const std::size_t first = children_.size();
    while (reader_.Read() && reader_.Token() != JsonToken::ArrayEnd) children_.push_back(ReadNode());

    node.Changed().emplace<JsonData::List>(std::make_move_iterator(children_.begin() + first),
                                           std::make_move_iterator(children_.end()));
    children_.resize(first);
}

void JsonTreeReader::ReadMembers(JsonData& node) {
    const std::size_t first = children_.size();
    const std::size_t firstKey = keys_.size();
    if (recentKeys_.size() == depth_) recentKeys_.emplace_back();
    ++depth_;
    while (reader_.Read() && reader_.Token() != JsonToken::ObjectEnd) {
        keys_.push_back(SharedKey(keys_.size() - firstKey));
        reader_.Read();
        children_.push_back(ReadNode());
    }
    --depth_;

    node.Changed().emplace<JsonMembers>().Assign(std::span(keys_).subspan(firstKey),
                                                 std::span(children_).subspan(first));
    children_.resize(first);
    keys_.resize(firstKey);
}

JsonKey JsonTreeReader::SharedKey(std::size_t position) {
    std::vector<JsonKey>& recent = recentKeys_[depth_ - 1];
    if (position < recent.size() && recent[position] == reader_.Text()) return recent[position];
    if (position >= recent.size()) recent.resize(position + 1);
    return recent[position] = JsonKey(reader_.Text());
}

}  // namespace overture
