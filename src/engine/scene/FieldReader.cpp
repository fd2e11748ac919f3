/*
 * Walks a JSON tree and a described object side by side. `Read` picks a reader by the kind of the
 * target's type, and the readers for containers, records and nullable values call `Read` again for
 * their parts. Each step down goes through `At`, whose trail `ReadDocument` puts into the error
 * message. Values are written straight into the target, so a failure midway leaves it partly
 * filled.
 */
#include "engine/scene/FieldReader.h"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Module.h"
#include "engine/scene/AssetSource.h"
#include "engine/scene/Node.h"

namespace overture::engine {
namespace {

/// Far beyond any real file, and far short of the stack.
constexpr int kDeepestNesting = 256;

// Parses twice: the first pass checks syntax and depth, the second builds the tree that `Read`
// then walks by recursion.
FieldReader::Json ParseJson(std::string_view text) {
    const auto limitDepth = [](int depth, FieldReader::Json::parse_event_t, const FieldReader::Json&) {
        if (depth > kDeepestNesting) throw FormatError("it is nested too deeply");
        return false;
    };
    // With a callback the parser takes quadratic time over an array of objects, so that pass keeps nothing.
    std::ignore =
        FieldReader::Json::parse(text, limitDepth, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    return FieldReader::Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

/// The parser's messages begin with an identifier in brackets that tells a person nothing.
std::string_view MessageOf(const std::exception& error) {
    const std::string_view message = error.what();
    return message.starts_with("[json.") ? message.substr(message.find("] ") + 2) : message;
}

// Lets a type check its own fields once they are set. A type without such a method accepts them as
// they are.
void Validate(const Value& record) {
    if (const Method* validate = record.GetType().FindMethod("Validate")) validate->Invoke(record);
}

}  // namespace

FieldReader::FieldReader(std::string documentName, AssetSource* assets)
    : documentName_(std::move(documentName)), assets_(assets) {}

void FieldReader::ReadDocument(std::string_view text, const std::function<void(const Json&)>& read) {
    try {
        read(ParseJson(text));
    } catch (const std::exception& error) {
        // A failure in the third element of a field "points" gives "points > [2]". A syntax error
        // has no steps yet, so the place is empty and its colon is left out.
        const std::string place = fmt::format("{}", fmt::join(place_, " > "));
        throw FormatError("{}: {}{}{}", documentName_, place, place.empty() ? "" : ": ", MessageOf(error));
    }
}

void FieldReader::At(std::string step, const std::function<void()>& read) {
    // After a failure the steps stay, and are the place that `ReadDocument` reports.
    place_.push_back(std::move(step));
    read();
    place_.pop_back();
}

void FieldReader::Expect(bool is, std::string_view needed, const Json& json) {
    if (is) return;
    // Objects and arrays are named only by their kind, since their whole text could swamp the
    // message. Other values are quoted as they stand in JSON.
    throw FormatError("expected {}, found {}", needed,
                      json.is_structured() ? fmt::format("an {}", json.type_name()) : json.dump());
}

// Scalars come last and take whatever kind is left, so a kind that needs its own reader has to be
// caught above.
void FieldReader::Read(const Json& json, const Value& target) {
    const Type& type = target.GetType();
    if (type.IsNullable()) return ReadNullable(json, target);
    if (type.IsSequence()) return ReadSequence(json, target);
    if (type.Kind() == TypeKind::Dictionary) return ReadDictionary(json, target);
    if (type.Kind() == TypeKind::Record) return ReadRecord(json, target);
    ReadScalar(json, target);
}

void FieldReader::ReadScalar(const Json& json, const Value& target) {
    const Type& type = target.GetType();
    switch (type.Kind()) {
        case TypeKind::Bool: Expect(json.is_boolean(), "true or false", json); break;
        case TypeKind::Char:
        case TypeKind::String: Expect(json.is_string(), "a text", json); break;
        // A whole number is allowed too. Its digits go to `Parse` just as a name would.
        case TypeKind::Enum: Expect(json.is_string() || json.is_number_integer(), "a name", json); break;
        default: Expect(json.is_number(), "a number", json);
    }
    // Through its text, a number that does not fit the field is refused and not cut.
    type.Store(target.Address(), type.Parse(json.is_string() ? json.get<std::string>() : json.dump()));
}

void FieldReader::ReadSequence(const Json& json, const Value& target) {
    Expect(json.is_array(), "an array", json);
    const Type& type = target.GetType();
    const SequenceAccess& access = type.Sequence();
    // The document's elements replace what the field held, such as a default from the constructor,
    // and are not added to it.
    access.clear(target.Address());
    if (type.Kind() == TypeKind::Array && json.size() != access.size(target.Address())) {
        throw FormatError("expected {} elements, found {}", access.size(target.Address()), json.size());
    }

    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto fill = [&](void* element) {
            At(fmt::format("[{}]", i), [&] { Read(json[i], Value(type.ElementType(), element)); });
            return true;
        };
        // A fixed array already has its elements, which are filled where they lie. Other sequences
        // grow by one element per step.
        type.Kind() == TypeKind::Array ? fill(access.at(target.Address(), i))
                                       : access.append(target.Address(), fill);
    }
}

void FieldReader::ReadDictionary(const Json& json, const Value& target) {
    Expect(json.is_object(), "an object", json);
    const Type& type = target.GetType();
    type.Dictionary().clear(target.Address());
    for (const auto& entry : json.items()) {
        At(entry.key(), [&] {
            // JSON keys are always text, so a key of an integer type is parsed from "7" to 7.
            const Value key = type.KeyType().Parse(entry.key());
            Read(entry.value(),
                 Value(type.ElementType(), type.Dictionary().findOrAdd(target.Address(), key.Address())));
        });
    }
}

// Null empties the target. A text names a node or component for a reference, and an asset for a
// shared pointer. Anything else is read into a new element made in place, which is how an optional
// number takes a plain 5.
void FieldReader::ReadNullable(const Json& json, const Value& target) {
    const Type& type = target.GetType();
    const Type& element = type.ElementType();
    const bool isShared = type.Kind() == TypeKind::Shared;
    if (json.is_null()) {
        type.Nullable().reset(target.Address());
    } else if (type.Kind() == TypeKind::Reference) {
        type.Store(target.Address(), FindPart(Read<std::string>(json), element));
    } else if (isShared && json.is_string()) {
        type.Store(target.Address(), FindAsset(json.get<std::string>(), element));
    } else if (isShared && json.contains("type") && !element.FindField("type")) {
        const Value derived = ReadType(json).Create();
        type.Store(target.Address(), derived);
        // "type" is reserved here because it has done its work, and would otherwise be refused as
        // an unknown field.
        ReadFields(json, derived, {"type"});
    } else {
        Read(json, Value(element, type.Nullable().emplace(target.Address())));
    }
}

void FieldReader::ReadRecord(const Json& json, const Value& target) {
    const Type& type = target.GetType();
    // A record with a static `Parse` can be written as one text. The parsed result is stored
    // whole, without a call to `Validate`.
    if (const Method* parse = type.FindMethod("Parse"); parse && parse->IsStatic() && json.is_string()) {
        const Value text = Value::Of(json.get<std::string>());
        return type.Store(target.Address(), parse->Invoke({}, {&text, 1}));
    }
    if (!json.is_array()) return ReadFields(json, target);

    if (json.size() > type.Fields().size()) {
        throw FormatError("a {} has only {} fields", type.FullName(), type.Fields().size());
    }
    // An array sets fields by position: [1, 2] sets the first two, and the remaining ones keep
    // their values.
    for (std::size_t i = 0; i < json.size(); ++i) ReadField(json[i], target, type.Fields()[i]);
    Validate(target);
}

void FieldReader::ReadFields(const Json& json, const Value& record,
                             std::initializer_list<std::string_view> reserved) {
    Expect(json.is_object(), "an object", json);
    for (const auto& member : json.items()) {
        if (std::ranges::count(reserved, member.key()) != 0) continue;
        const Field* field = record.GetType().FindField(member.key());
        const bool isKnown = field && !field->IsStatic();
        // Even a known field keeps its value when a tolerant reader meets null. A strict reader
        // passes the null on, which empties a nullable field and is an error for a number.
        if (isTolerant_ && (!isKnown || member.value().is_null())) continue;
        if (!isKnown) {
            throw FormatError("{} has no field \"{}\"", record.GetType().FullName(), member.key());
        }
        ReadField(member.value(), record, *field);
    }
    // Runs after the last member, so a rule that spans several fields does not depend on their
    // order in the file.
    Validate(record);
}

void FieldReader::ReadField(const Json& json, const Value& record, const Field& field) {
    At(field.Name(), [&] { Read(json, Value(field.ValueType(), field.AddressIn(record))); });
}

const Type& FieldReader::ReadType(const Json& json) {
    Expect(json.contains("type"), "an object with a \"type\"", json);
    const auto name = Read<std::string>(json["type"]);
    const Type* type = Modules::FindType(name);
    if (!type) throw TypeNotFoundError("no loaded module lists a type \"{}\"", name);
    return *type;
}

Value FieldReader::FindAsset(const std::string& path, const Type& type) const {
    std::shared_ptr<Asset> asset = assets_ ? assets_->Load(type, path) : nullptr;
    // Asked only when the document's own source has nothing, so a file there hides a built-in one
    // at the same path.
    if (!asset && assets_) asset = BuiltInResources().Load(type, path);
    if (!asset) throw FileNotFoundError("there is no {} at \"{}\"", type.FullName(), path);
    return Value::Of(std::move(asset));
}

// "Door:Lever" means the component of type "Lever" on the node "Door". Without a colon the whole
// path names the node, and its first component that fits the field's type is taken.
Value FieldReader::FindPart(std::string_view path, const Type& type) const {
    const std::size_t colon = path.rfind(':');
    const std::string_view typeName = colon == std::string_view::npos ? "" : path.substr(colon + 1);
    Node* node = findNode_ ? findNode_(path.substr(0, colon)) : nullptr;
    if (!node) throw FormatError("there is no node \"{}\"", path.substr(0, colon));

    if (type == TypeOf<Node>()) return Value::Borrow(*node);
    for (const auto& component : node->Components()) {
        const bool isNamed = typeName.empty() || component->GetType().FullName() == typeName;
        // The name has to match exactly, but the field may be of a base type of the component.
        if (isNamed && type.IsInstance(*component)) return Value::Borrow(*component);
    }
    throw FormatError("\"{}\" has no {}", path, type.FullName());
}

}  // namespace overture::engine
