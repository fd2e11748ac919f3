#include "json/ObjectReader.h"

#include "engine/base/Numbers.h"
#include "json/JsonData.h"
#include "json/JsonReader.h"
#include "json/ScalarConversion.h"

namespace overture {
namespace {

using engine::TypeKind;
using Shape = TypeLayout::Shape;

bool IsScalar(JsonToken token) {
    return token >= JsonToken::Int && token <= JsonToken::Boolean;
}

/// The types that read a JSON null as their zero and not as nothing.
bool HasZeroForNull(const Type& type) {
    const TypeKind kind = type.Kind();
    return kind == TypeKind::Int32 || kind == TypeKind::Int64 || kind == TypeKind::Float ||
           kind == TypeKind::Double || kind == TypeKind::String || kind == TypeKind::Bool;
}

}  // namespace

bool ObjectReader::ReadInto(const TypeLayout& layout, void* target) {
    switch (layout.shape) {
        case Shape::Nullable: return ReadNullable(layout, target);
        case Shape::NodeRef: return static_cast<bool>(*static_cast<JsonRef*>(target) = trees_.ReadNode());
        case Shape::Node: trees_.ReadInto(*static_cast<JsonData*>(target)); return true;
        default: return ReadPlain(layout, target);
    }
}

Value ObjectReader::ReadBoxed(const TypeLayout& layout) {
    // A record is made for an object only; it may be of a type that cannot be made.
    if (layout.shape == Shape::Record && reader_.Token() != JsonToken::ObjectStart) {
        reader_.SkipContent();
        return {};
    }
    Value box = layout.type.Create();
    if (!ReadInto(layout, box.Address())) return {};
    const bool isHolder = layout.shape == Shape::Nullable || layout.shape == Shape::Boxed;
    return isHolder ? layout.type.Load(box.Address()) : box;
}

bool ObjectReader::ReadPlain(const TypeLayout& layout, void* target) {
    switch (reader_.Token()) {
        case JsonToken::Int:
        case JsonToken::Long:
        case JsonToken::Double:
        case JsonToken::String:
        case JsonToken::Boolean: return ConvertScalar(reader_, layout, target, policy_);
        case JsonToken::Null: return HasZeroForNull(layout.type);
        case JsonToken::ObjectStart: return ReadObject(layout, target);
        case JsonToken::ArrayStart:
            layout.shape == Shape::Sequence ? ReadSequence(layout, target) : reader_.SkipContent();
            return layout.shape == Shape::Sequence;
        default: return false;
    }
}

bool ObjectReader::ReadNullable(const TypeLayout& layout, void* holder) {
    const TypeLayout& element = layout.element.In(layouts_);
    const JsonToken token = reader_.Token();
    if (token == JsonToken::Null || (element.shape == Shape::Record && token != JsonToken::ObjectStart)) {
        reader_.SkipContent();
        return false;
    }
    const engine::NullableAccess& access = layout.type.Nullable();
    if (ReadInto(element, access.emplace(holder))) return true;
    access.reset(holder);
    return false;
}

bool ObjectReader::ReadObject(const TypeLayout& layout, void* target) {
    if (layout.shape == Shape::Record) {
        ReadRecord(layout, target);
    } else if (layout.shape == Shape::Dictionary) {
        ReadDictionary(layout, target);
    } else if (layout.shape == Shape::String && !policy_.convertsFreely) {
        throw InvalidOperationError("[JsonMapper] a text cannot be created from an object");
    } else {
        reader_.SkipContent();
    }
    return true;
}

void ObjectReader::ReadRecord(const TypeLayout& layout, void* record) {
    if (layout.membersByName.size() != layout.members.size()) {
        throw ArgumentError("[JsonMapper] {} has two members of one name", layout.type.FullName());
    }
    // Members mostly come in their order, so the name of the one after the last is looked for in place first.
    const MemberLayout* guess = layout.members.data();
    const MemberLayout* const end = guess + layout.members.size();
    bool isGuess = false;
    while (reader_.Read(guess != end ? &guess->literal : nullptr, isGuess) &&
           reader_.Token() != JsonToken::ObjectEnd) {
        const MemberLayout* member = isGuess ? guess : layout.FindMember(reader_.Text(), guess);
        reader_.Read();
        if (!member) {
            reader_.SkipContent();
            continue;
        }
        guess = member + 1;
        const TypeLayout& valueLayout = member->value.In(layouts_);
        if (member->field) {
            ReadField(valueLayout, member->FieldIn(record, layout.type));
        } else if (const Value value = ReadBoxed(valueLayout); member->property->CanWrite()) {
            member->property->Set(Value(layout.type, record), value);
        }
    }
}

void ObjectReader::ReadField(const TypeLayout& layout, void* field) {
    // What is read replaces what the field holds, be that an initial value or an earlier member of its name.
    if (IsScalar(reader_.Token()) && ConvertScalar(reader_, layout, field, policy_)) return;
    if (layout.shape != Shape::Node) layout.type.Store(field, {});
    ReadInto(layout, field);
}

void ObjectReader::ReadDictionary(const TypeLayout& layout, void* dictionary) {
    const TypeLayout& element = layout.element.In(layouts_);
    while (NextItem()) {
        void* value = AddEntry(layout.type, dictionary, reader_.Text());
        reader_.Read();
        ReadInto(element, value);
    }
}

void* ObjectReader::AddEntry(const Type& type, void* dictionary, std::string_view name) const {
    const engine::DictionaryAccess& access = type.Dictionary();
    const auto add = [&](const auto& key) {
        const std::size_t sizeBefore = access.size(dictionary);
        void* value = access.findOrAdd(dictionary, &key);
        if (access.size(dictionary) == sizeBefore)
            throw ArgumentError("[JsonMapper] repeated key '{}'", name);
        return value;
    };

    const Type& keyType = type.KeyType();
    if (keyType.Kind() == TypeKind::String) return add(std::string(name));
    if (!policy_.takesIntegerKeys) throw ArgumentError("[JsonMapper] {} takes no text keys", type.FullName());
    if (keyType.Kind() == TypeKind::Int32) return add(engine::Parse<std::int32_t>(name));
    ThrowUnsupportedKey(keyType);
}

void ObjectReader::ReadSequence(const TypeLayout& layout, void* sequence) {
    const TypeLayout& element = layout.element.In(layouts_);
    const engine::SequenceAccess& access = layout.type.Sequence();
    if (layout.type.Kind() == TypeKind::List) {
        // Scalars are gathered first and then moved over together, so that their list is allocated once, at
        // its size. Other elements go straight to the list, since moving them again costs more than its
        // growth.
        const bool gathers = element.scalar != TypeLayout::Scalar::None && access.grow;
        void* list = gathers ? GatheringList(layout) : sequence;
        while (NextItem()) ReadElement(element, access, list);
        if (gathers) access.moveAll(sequence, list);
        return;
    }
    for (std::size_t index = 0; NextItem(); ++index) {
        if (index == access.size(sequence))
            throw JsonException("Too many elements for {}", layout.type.FullName());
        ReadInto(element, access.at(sequence, index));
    }
}

void ObjectReader::ReadElement(const TypeLayout& layout, const engine::SequenceAccess& access, void* list) {
    if (!access.grow) {
        access.append(list, [&](void* item) {
            ReadInto(layout, item);
            return true;
        });
        return;
    }
    // Read where it stays. Should the read throw, the element is left as far as it got, with the rest of
    // the new target that the reader is filling and that its caller drops.
    void* item = access.grow(list);
    if (layout.scalar != TypeLayout::Scalar::None && IsScalar(reader_.Token())) {
        ConvertScalar(reader_, layout, item, policy_);
    } else {
        ReadInto(layout, item);
    }
}

void* ObjectReader::GatheringList(const TypeLayout& layout) {
    for (const Value& list : gatheringLists_) {
        if (list.GetType() == layout.type) return list.Address();
    }
    return gatheringLists_.emplace_back(layout.type.Create()).Address();
}

/// Moves to the next element or member name. False at the end of the array or object.
bool ObjectReader::NextItem() {
    return reader_.Read() && reader_.Token() != JsonToken::ArrayEnd &&
           reader_.Token() != JsonToken::ObjectEnd;
}

}  // namespace overture
