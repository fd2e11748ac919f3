/*
 * Indents JSON text and converts between values and node trees. ToJsonData wraps lists and
 * text-keyed dictionaries item by item, looks through a nullable around either, and leaves the
 * rest to ObjectToJsonData, which writes JSON and parses it back. JsonDataToObject goes the other
 * way, with a new TreeConverter for each call.
 */
#include "json/JsonUtil.h"

#include "json/JsonMapper.h"
#include "json/TreeConverter.h"

namespace overture {
namespace {

using engine::TypeKind;

constexpr std::string_view kIndentString = "    ";

bool IsTextDictionary(const Type& type) {
    return type.Kind() == TypeKind::Dictionary && type.KeyType().Kind() == TypeKind::String;
}

JsonRef ListToNode(const Type& type, const void* list) {
    JsonRef node = JsonRef::New();
    for (std::size_t index = 0; index < type.Sequence().size(list); ++index) {
        node->Add(JsonRef::Wrap(type.ElementType().Load(type.Sequence().at(list, index))));
    }
    return node;
}

JsonRef DictionaryToNode(const Type& type, const void* dictionary) {
    JsonRef node = JsonRef::New();
    // Set up front, so that an empty dictionary still gives an object; ListToNode sets no kind,
    // and an empty list leaves its node without one.
    node->SetJsonType(JsonType::Object);
    type.Dictionary().forEach(dictionary, [&](const void* key, void* value) {
        JsonRef member = JsonRef::Wrap(type.ElementType().Load(value));
        if (!member) throw ArgumentError("Unable to wrap the given object with JsonData");
        // The cast relies on IsTextDictionary having checked the key type.
        node->Set(*static_cast<const std::string*>(key), std::move(member));
    });
    return node;
}

}  // namespace

std::string JsonUtil::Buitify(std::string_view text) {
    std::string pretty;
    int depth = 0;
    const auto breakLine = [&] {
        pretty += '\n';
        for (int level = 0; level < depth; ++level) pretty += kIndentString;
    };

    bool inString = false;
    bool escaped = false;
    for (const char character : text) {
        if (!inString && (character == '}' || character == ']')) {
            // The depth drops before the line break, so that a closing bracket is indented like
            // the line that opened it.
            if (--depth < 0) throw OutOfRangeError("[JsonUtil] '{}' closes nothing", character);
            breakLine();
        }
        pretty += character;
        if (!inString && (character == '{' || character == '[' || character == ',')) {
            if (character != ',') ++depth;
            breakLine();
        }
        if (character == '"' && !escaped) inString = !inString;
        // A backslash escapes the next character only if it is not escaped itself: in "a\\" the
        // second one clears the flag, so the quote after it ends the string.
        escaped = inString && !escaped && character == '\\';
    }
    return pretty;
}

JsonRef JsonUtil::ObjectToJsonData(const Value& value) {
    return JsonMapper::Instance().ToObject(JsonMapper::Instance().ToJson(value));
}

JsonRef JsonUtil::ToJsonData(const Value& value) {
    if (value.IsNull()) return ObjectToJsonData(value);
    const Type& type = value.GetType();
    if (type.Kind() == TypeKind::List) return ListToNode(type, value.Address());
    if (IsTextDictionary(type)) return DictionaryToNode(type, value.Address());

    if (type.IsNullable() &&
        (type.ElementType().Kind() == TypeKind::List || IsTextDictionary(type.ElementType()))) {
        // One level is taken off and the target goes through the same choice again; a null target
        // gives the null reference.
        const Value target = type.Nullable().target(value.Address());
        return target.IsNull() ? JsonRef() : ToJsonData(target);
    }
    return ObjectToJsonData(value);
}

Value JsonUtil::JsonDataToObject(const Type& type, const JsonRef& node) {
    return TreeConverter().Convert(type, node);
}

}  // namespace overture
