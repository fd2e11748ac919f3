/*
 * Turns described records into JSON text and back, guided by their type descriptions. For writing,
 * ToJson chooses the form by the value's kind, and the helpers for sequences and records call it
 * again for each part. Reading is left to a FieldReader, which fills the given record in place.
 */
#include "engine/scene/RecordJson.h"

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/scene/FieldReader.h"

namespace overture::engine {
namespace {

using Json = FieldReader::Json;

Json ToJson(const Value& value);

Json SequenceToJson(const Value& sequence) {
    const Type& type = sequence.GetType();
    Json array = Json::array();
    for (std::size_t i = 0; i < type.Sequence().size(sequence.Address()); ++i) {
        array.push_back(ToJson(Value(type.ElementType(), type.Sequence().at(sequence.Address(), i))));
    }
    return array;
}

Json RecordToJson(const Value& record) {
    Json object = Json::object();
    for (const Field& field : record.GetType().Fields()) {
        if (!field.IsStatic())
            object[field.Name()] = ToJson(Value(field.ValueType(), field.AddressIn(record)));
    }
    return object;
}

Json ToJson(const Value& value) {
    const Type& type = value.GetType();
    switch (type.Kind()) {
        case TypeKind::Bool: return value.As<bool>();
        // The cast keeps numbers from 2^63 upwards from being written as negative.
        case TypeKind::UInt64: return static_cast<std::uint64_t>(type.LoadInteger(value.Address()));
        case TypeKind::Float: return value.As<float>();
        case TypeKind::Double: return value.As<double>();
        case TypeKind::Char:
        // Made valid here because `dump` throws on text that is not UTF-8.
        case TypeKind::String: return ValidUtf8(value.ToText());
        case TypeKind::List:
        case TypeKind::Array: return SequenceToJson(value);
        case TypeKind::Record: return RecordToJson(value);
        default:
            if (type.IsInteger() || type.Kind() == TypeKind::Enum) return type.LoadInteger(value.Address());
            // References, optionals and dictionaries end up here, also when nested in a list or
            // record.
            throw InvalidCastError("a plain record cannot hold a {}", type.FullName());
    }
}

}  // namespace

std::string RecordJson::WriteValue(const Value& record) {
    return ToJson(record).dump();
}

void RecordJson::ReadInto(std::string_view json, const Value& record) {
    // There is no file to name, so the record's type name stands in as the place in errors.
    FieldReader reader(record.GetType().FullName(), nullptr);
    // Has to be set before the document is read.
    reader.Tolerate();
    reader.ReadDocument(json, [&](const Json& document) { reader.ReadFields(document, record); });
}

}  // namespace overture::engine
