// The part of ReflectionUtil that sets a value at the end of a path.

#include <algorithm>

#include "core/ReflectionUtil.h"
#include "engine/base/Strings.h"

namespace overture {
namespace {

bool HasBrackets(std::string_view text) {
    return text.find('[') != std::string_view::npos && text.find(']') != std::string_view::npos;
}

/// The object that a place holds, itself and not a copy, so that setting within it needs no writing back.
Value ObjectAt(const Type& type, void* place) {
    // For a nullable type this is the object it points to, which may be null. Any other type is
    // its own object at the place.
    return type.IsNullable() ? type.Nullable().target(place) : Value(type, place);
}

// The dictionary calls take the key as an untyped address of a `std::string`. With another type of
// key they would misread that memory, so this must run before them.
void RequireTextKeys(const Type& dictionary) {
    if (dictionary.KeyType().Kind() == engine::TypeKind::String) return;
    throw ArgumentError("[ReflectionUtil] the keys of {} are not texts", dictionary.FullName());
}

Value StepIntoEntry(const Value& dictionary, const std::string& key) {
    const Type& type = dictionary.GetType();
    const Type& valueType = type.ElementType();
    RequireTextKeys(type);
    void* place = type.Dictionary().find(dictionary.Address(), &key);
    // Only a missing entry is made. One that is there but null stays null, and the walk ends at
    // it.
    if (!place) {
        place = type.Dictionary().findOrAdd(dictionary.Address(), &key);
        // A new nullable entry starts without an object, so one is made for the next step to
        // enter.
        if (valueType.IsNullable()) valueType.Nullable().emplace(place);
    }
    return ObjectAt(valueType, place);
}

Value StepIntoField(const Value& object, const std::string& name) {
    const engine::Field* field = object.GetType().FindField(name);
    // A static field has no place within the object, so no address could be taken below.
    if (!field || field->IsStatic()) throw Error("[GetTargetFiled] Field not found : {}", name);
    const Type& type = field->ValueType();
    void* place = field->AddressIn(object);
    // The null test comes first, so the element type is asked only of an empty place. A null that
    // is not a dictionary stays null and stops the walk.
    if (ObjectAt(type, place).IsNull() && ReflectionUtil::TypeIsDictionary(type.ElementType())) {
        type.Nullable().emplace(place);
    }
    return ObjectAt(type, place);
}

[[noreturn]] void ThrowCannotAssign(std::string_view prefix, const Value& owner, std::string_view sort,
                                    std::string_view name, std::string_view text, const Type& type) {
    // Numbered places let the owner, name and text appear twice: owner "bag", name "gold" and text
    // "null" end in "bag[gold]=null is not allowed".
    throw Error("{0} [{1}] {2} [{3}] value [{4}] can not assign to [{5}], {1}[{3}]={4} is not allowed",
                prefix, owner.ToText(), sort, name, text, type.Name());
}

}  // namespace

Value ReflectionUtil::ReflectionSet(const Value& obj, std::string_view fieldName, std::string_view valStr) {
    return SetTargetFiled(obj, GetSubNameList(fieldName), valStr);
}

std::vector<std::string> ReflectionUtil::GetSubNameList(std::string_view str) {
    if (!HasBrackets(str)) return {std::string(str)};
    // "prices[gold][small]" is cut at each bracket, which leaves empty pieces between "][" and
    // after the last "]". Without them the names are "prices", "gold" and "small".
    std::vector<std::string> names = engine::Split(str, "[]");
    std::erase(names, "");
    return names;
}

std::pair<std::string, std::optional<std::string>> ReflectionUtil::GetSubName(std::string_view str) {
    if (!HasBrackets(str)) return {std::string(str), std::nullopt};
    // Two brackets at least make three pieces, so index 1 exists. Deeper levels are dropped:
    // "prices[gold][small]" gives "prices" and "gold".
    const std::vector<std::string> pieces = engine::Split(str, "[]");
    return {pieces[0], pieces[1]};
}

Value ReflectionUtil::SetTargetFiled(const Value& obj, std::span<const std::string> nameList,
                                     std::string_view valStr) {
    if (obj.IsNull()) return obj;
    // Must precede the loop, as `size() - 1` would wrap around for an empty list. The path "[]"
    // ends here.
    if (nameList.empty()) throw OutOfRangeError("[ReflectionUtil] the path names nothing");

    Value owner = obj;
    // Stops one name short, since the last is set and not entered. For "prices[gold][small]" it
    // enters the field "prices" and the entry "gold", then "small" is set there. A single name
    // skips the loop.
    for (const std::string& name : nameList.first(nameList.size() - 1)) {
        owner = IsDictionary(owner) ? StepIntoEntry(owner, name) : StepIntoField(owner, name);
        if (owner.IsNull()) return obj;
    }
    IsDictionary(owner) ? SetDictionary(owner, nameList.back(), valStr)
                        : SetObject(owner, nameList.back(), valStr);
    return obj;
}

Value ReflectionUtil::SetDictionary(const Value& dict, std::string_view key, std::string_view valStr) {
    if (!IsDictionary(dict)) throw Error("[SetDictionary] [{}] is not a dictionary", dict.ToText());
    const Type& type = dict.GetType();
    const Value value = GetTypeValue(type.ElementType(), valStr);
    // Tested before the entry is added, so a refused text leaves the dictionary as it was.
    if (value.IsNull()) ThrowCannotAssign("[SetDictionary]", dict, "key", key, valStr, type);

    RequireTextKeys(type);
    const std::string storedKey(key);
    // An entry that exists is overwritten in place; a new key gets its entry first.
    type.ElementType().Store(type.Dictionary().findOrAdd(dict.Address(), &storedKey), value);
    return dict;
}

Value ReflectionUtil::SetObject(const Value& obj, std::string_view fieldName, std::string_view valStr) {
    const engine::Field* field = FindField(obj.GetType(), fieldName);
    if (!field) throw ArgumentError("[{}] Can't find field [{}]", obj.GetType().Name(), fieldName);
    const Value value = GetTypeValue(field->ValueType(), valStr);
    // Null is refused even for an optional field, so the text "null" cannot clear one.
    if (value.IsNull()) ThrowCannotAssign("[SetObect]", obj, "field", fieldName, valStr, field->ValueType());
    return SetFieldValue(obj, *field, value);
}

}  // namespace overture
