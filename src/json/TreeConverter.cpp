/*
 * Converts a parsed JSON tree into a value of a reflected type by walking the type and the tree
 * side by side. Convert makes an empty box, and Fill writes into it in place: it chooses by the
 * type's kind and is called again by the dictionary, sequence and record helpers for what they
 * hold. The target's kind decides which nodes are accepted, and a mismatch ends the run with an
 * exception. Two fields carry state across the recursion: depth_ bounds it, and lastFieldInfo_
 * names the current field in a message.
 */
#include "json/TreeConverter.h"

#include "engine/base/Numbers.h"
#include "engine/base/ScopeExit.h"
#include "engine/reflect/TypeBuilder.h"
#include "json/JsonData.h"
#include "json/JsonException.h"
#include "json/TypeLayout.h"

namespace overture {
namespace {

using engine::TypeKind;

// The opening varies with the target's kind, and its "$" is printed as it stands because it
// arrives as an argument. An Int64 target thus reads "taget type is $" followed by the type's
// name.
[[noreturn]] void ThrowWrongKind(const Type& type, const JsonData& node) {
    const TypeKind kind = type.Kind();
    const char* opening = kind == TypeKind::Int32                                ? "target type is "
                          : kind == TypeKind::UInt32 || kind == TypeKind::String ? "taget type is "
                                                                                 : "taget type is $";
    throw Error("{}{} but get json data type {}", opening, type.FullName(), NameOf(node.GetJsonType()));
}

// Accepts whole-number nodes only. A node parsed as a double is refused even when its value is
// whole, so 1.0 does not fill an integer.
std::int64_t IntegerOf(const JsonData& node, const Type& type) {
    if (!node.IsInt() && !node.IsLong()) ThrowWrongKind(type, node);
    return node.ToLong();
}

/// A number keeps its low bits; a text has to fit.
template <class T>
void FillInteger(const Type& type, void* target, const JsonData& node) {
    // Text takes the path below and must parse as exactly T, except that an empty text counts as
    // zero. The target is written only after the parse has succeeded.
    if (!node.IsString()) return type.StoreInteger(target, IntegerOf(node, type));
    const std::string_view text = node.GetString();
    const std::optional<T> number = text.empty() ? 0 : engine::TryParse<T>(text);
    if (!number) {
        throw Error("target type is {} but get json data type String. and auto parse failed.{}",
                    type.FullName(), std::same_as<T, std::int32_t> ? fmt::format(" (str: {})", text) : "");
    }
    *static_cast<T*>(target) = *number;
}

// Takes doubles and whole numbers. Unlike FillInteger it parses no text, so "1.5" in quotes
// throws.
template <class T>
void FillReal(const Type& type, void* target, const JsonData& node) {
    *static_cast<T*>(target) =
        node.IsDouble() ? static_cast<T>(node.GetDouble()) : static_cast<T>(IntegerOf(node, type));
}

}  // namespace

Value TreeConverter::Convert(const Type& type, const JsonRef& node) {
    // HasZero separates the two results for a null node: a type with a zero still gets its box,
    // which Fill then leaves as created.
    if (!node && !HasZero(type)) return {};
    Value box = type.Create();
    Fill(type, box.Address(), node);
    return type.IsNullable() ? type.Load(box.Address()) : box;
}

void TreeConverter::Fill(const Type& type, void* target, const JsonRef& node) {
    if (!node) return;
    // The nullable gets its value only here, after the null test, so a null node leaves it empty.
    // The inner value is then filled by the rules of the element type.
    if (type.IsNullable()) return Fill(type.ElementType(), type.Nullable().emplace(target), node);
    // The subtree is handed over unconverted, whatever its kind, so this has to come before the
    // switch on the kind.
    if (type == TypeOf<JsonRef>()) {
        *static_cast<JsonRef*>(target) = node;
        return;
    }
    if (type == TypeOf<JsonData>()) throw InvalidCastError("[JsonUtil] a node is handed over as a JsonRef");

    // Set up before the increment, so that the count is also restored when the next line throws.
    const engine::ScopeExit leave([this] { --depth_; });
    // Compares the count before adding to it. With a limit of 3, the counts 0 to 3 pass, which is
    // four nested calls, and the fifth throws.
    if (depth_++ > kMaxJsonDepth) throw JsonException("The tree is more than {} levels deep", kMaxJsonDepth);
    switch (type.Kind()) {
        case TypeKind::Int32: return FillInteger<std::int32_t>(type, target, *node);
        case TypeKind::Int64: return FillInteger<std::int64_t>(type, target, *node);
        case TypeKind::UInt32: return FillInteger<std::uint32_t>(type, target, *node);
        case TypeKind::UInt64: return FillInteger<std::uint64_t>(type, target, *node);
        case TypeKind::Float: return FillReal<float>(type, target, *node);
        case TypeKind::Double: return FillReal<double>(type, target, *node);
        // An enumeration takes whole numbers only; neither a member's name nor an empty text is
        // accepted.
        case TypeKind::Enum: return type.StoreInteger(target, IntegerOf(*node, type));
        case TypeKind::Dictionary: return FillDictionary(type, target, *node);
        case TypeKind::List:
        case TypeKind::Array: return FillSequence(type, target, *node);
        // A number is true only above zero, so -1 gives false.
        case TypeKind::Bool:
            *static_cast<bool*>(target) = node->IsBoolean() ? node->GetBoolean() : IntegerOf(*node, type) > 0;
            return;
        case TypeKind::String:
            *static_cast<std::string*>(target) =
                node->IsString() ? std::string(node->GetString()) : std::to_string(IntegerOf(*node, type));
            return;
        // Kinds without a case of their own, such as UInt8, also end up here, and FillRecord
        // refuses every node but an object.
        default: return FillRecord(type, target, *node);
    }
}

void TreeConverter::FillDictionary(const Type& type, void* dictionary, JsonData& node) {
    if (!node.IsObject()) ThrowWrongKind(type, node);
    const Type& keyType = type.KeyType();
    for (const auto& [name, member] : node.Members()) {
        // Tested per member, so an empty object passes whatever the key type is.
        if (keyType.Kind() != TypeKind::String && keyType.Kind() != TypeKind::Int32) {
            throw Error("unsport dictionary key type {}", keyType.FullName());
        }
        void* value = type.Dictionary().findOrAdd(dictionary, keyType.Parse(name).Address());
        // Resets the entry before it is filled, because Fill expects a newly made target and a
        // null member leaves it exactly as it is here.
        type.ElementType().Store(value, {});
        Fill(type.ElementType(), value, member);
    }
}

void TreeConverter::FillSequence(const Type& type, void* sequence, JsonData& node) {
    const engine::SequenceAccess& access = type.Sequence();
    if (type.Kind() == TypeKind::Array) {
        // An array has a fixed size. With room for 4, a node of 3 fills the indices 0 to 2 and
        // leaves the last as it was, while a node of 5 throws before anything is written.
        if (static_cast<std::size_t>(node.Count()) > access.size(sequence)) {
            throw OutOfRangeError("[JsonUtil] too many elements for {}", type.FullName());
        }
        for (int i = 0; i < node.Count(); ++i) Fill(type.ElementType(), access.at(sequence, i), node[i]);
        return;
    }
    if (!node.IsArray()) ThrowWrongKind(type, node);
    for (const JsonRef& element : node.Elements()) {
        // The item is appended before Fill looks at the element, so a null element still takes up
        // a place and later ones keep their positions.
        access.append(sequence, [&](void* item) {
            Fill(type.ElementType(), item, element);
            return true;
        });
    }
}

void TreeConverter::FillRecord(const Type& type, void* record, JsonData& node) {
    if (!node.IsObject()) {
        throw Error("taget type is {}(var fieldName: {},  declaringType: {}) but get json data type {}",
                    type.FullName(), lastFieldInfo_ ? lastFieldInfo_->Name() : "",
                    lastFieldInfo_ ? lastFieldInfo_->DeclaringType().FullName() : "",
                    NameOf(node.GetJsonType()));
    }
    // Goes by the type's public instance fields, not by the node's members: a member without such
    // a field is ignored, and properties are not written.
    for (const engine::Field& field : type.Fields()) {
        if (!field.IsPublic() || field.IsStatic()) continue;
        // Set before the value is converted, so that a failure inside can name the field. At the
        // root it is still null, and the message then has empty names.
        lastFieldInfo_ = &field;
        void* storage = field.AddressIn(Value(type, record));
        // What the record was created with does not survive: the field is reset even if the node
        // then turns out to be null.
        field.ValueType().Store(storage, {});
        Fill(field.ValueType(), storage, node.Find(field.Name()));
        lastFieldInfo_ = nullptr;
    }
}

}  // namespace overture
