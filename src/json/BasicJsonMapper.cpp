#include "json/BasicJsonMapper.h"

#include "json/ObjectReader.h"

namespace overture {
namespace {

bool IsNothing(const Value& value) {
    if (value.IsNull()) return true;
    if (value.GetType().IsNullable()) return IsNothing(value.GetType().Nullable().target(value.Address()));
    const auto* node = value.TryAs<JsonRef>();
    return node && !*node;
}

}  // namespace

Value BasicJsonMapper::ReadValue(const Type& type, JsonReader& reader) {
    reader.Read();
    return ObjectReader(reader, layouts_, policy_).ReadBoxed(layouts_.Of(type));
}

void BasicJsonMapper::ReadInto(const Type& type, void* target, JsonReader& reader) {
    reader.Read();
    ObjectReader(reader, layouts_, policy_).ReadInto(layouts_.Of(type), target);
}

JsonRef BasicJsonMapper::ToWrapper(WrapperFactory factory, JsonReader& reader) {
    reader.Read();
    return JsonTreeReader(reader, std::move(factory)).ReadNode();
}

JsonRef BasicJsonMapper::ToWrapper(WrapperFactory factory, std::string_view text) {
    JsonReader reader(text);
    return ToWrapper(std::move(factory), reader);
}

std::string BasicJsonMapper::ToJson(const Value& value) {
    if (policy_.writesBareNull && IsNothing(value)) return "null";
    // A writer is cheaper to make than to share: no lock, no copy of the text, and an exporter may call in.
    JsonWriter writer;
    // The text of a type is mostly about as long as the last one was. Room for that spares copying a long
    // text each time that it outgrows its storage, and a text that needs far less is given storage of its
    // size.
    const TypeLayout* layout = value.IsNull() ? nullptr : &layouts_.Of(value.GetType());
    if (layout) writer.Reserve(layout->textSize.load(std::memory_order_relaxed) / 16 * 17);
    ObjectWriter(writer, layouts_, exporters_, policy_).Write(value, layout);
    std::string text = writer.TakeText();
    if (layout) layout->textSize.store(text.size(), std::memory_order_relaxed);
    if (text.capacity() / 2 > text.size()) text.shrink_to_fit();
    return text;
}

void BasicJsonMapper::ToJson(const Value& value, JsonWriter& writer) {
    ObjectWriter(writer, layouts_, exporters_, policy_).Write(value);
}

}  // namespace overture
