#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Type.h"
#include "json/Lexer.h"

namespace overture {

struct TypeLayout;

/// The layouts that one mapper has needed so far. They stay for as long as it lives. Any thread.
class TypeLayouts {
public:
    const TypeLayout& Of(const Type& type);

private:
    std::mutex mutex_;
    std::unordered_map<const Type*, std::unique_ptr<const TypeLayout>> layouts_;
};

/// Leads to the layout of a member or an element. It is looked up on first use, since a type may contain
/// itself, and from then on costs neither a lock nor a search.
class LayoutLink {
public:
    explicit LayoutLink(const Type* type = nullptr) : type_(type) {}
    LayoutLink(const LayoutLink& other) : type_(other.type_) {}

    const TypeLayout& In(TypeLayouts& layouts) const {
        const TypeLayout* layout = layout_.load(std::memory_order_acquire);
        if (!layout) layout_.store(layout = &layouts.Of(*type_), std::memory_order_release);
        return *layout;
    }

private:
    const Type* type_;
    mutable std::atomic<const TypeLayout*> layout_ = nullptr;
};

/// A public field or property of a record.
struct MemberLayout {
    MemberLayout(std::string_view name, const engine::Field* field, const engine::Property* property,
                 const Type& valueType)
        : name(name), literal(name), field(field), property(property), value(&valueType) {}
    MemberLayout(const MemberLayout& other)
        : name(other.name),
          literal(other.literal),
          field(other.field),
          property(other.property),
          value(other.value) {}

    std::string_view name;
    /// The name as the reader can tell it in place.
    LiteralName literal;
    /// One of the two is set.
    const engine::Field* field;
    const engine::Property* property;
    LayoutLink value;

    /// The field's storage within a record of that type, which is a whole object of it. Where the field is
    /// within the record is learnt on first use, and from then on costs no call.
    void* FieldIn(void* record, const Type& type) const {
        const std::ptrdiff_t offset = offset_.load(std::memory_order_relaxed);
        if (offset != kUnknownOffset) return static_cast<char*>(record) + offset;
        void* storage = field->AddressIn(type.Upcast(record, field->DeclaringType()));
        if (!field->IsStatic()) {
            offset_.store(static_cast<char*>(storage) - static_cast<char*>(record),
                          std::memory_order_relaxed);
        }
        return storage;
    }

private:
    static constexpr std::ptrdiff_t kUnknownOffset = PTRDIFF_MIN;
    mutable std::atomic<std::ptrdiff_t> offset_ = kUnknownOffset;
};

/// A type as the mappers see it.
struct TypeLayout {
    /// The scalars that the mappers store without asking the type.
    enum class Scalar : std::uint8_t { None, Int32, Int64, Double, String, Bool };

    enum class Shape {
        Bool,
        Char,
        Integer,
        Float,
        Double,
        String,
        Enum,
        Decimal,
        DateTime,
        Sequence,
        Dictionary,
        Nullable,
        Record,
        Node,     ///< `JsonData`
        NodeRef,  ///< `JsonRef`
        Boxed,    ///< `Value`
    };

    explicit TypeLayout(const Type& type);

    /// Null if there is none of that name. Members mostly come in their order, so `guess` is tried first.
    const MemberLayout* FindMember(std::string_view name, const MemberLayout* guess) const;

    const Type& type;
    Shape shape;
    Scalar scalar;
    /// What a sequence, a dictionary or a nullable holds.
    LayoutLink element;
    /// Of a record: its properties, then its fields.
    std::vector<MemberLayout> members;
    std::unordered_map<std::string_view, const MemberLayout*> membersByName;
    /// The length of the last text that a value of this type was written as.
    mutable std::atomic<std::size_t> textSize = 0;
};

/// Whether it is a flag, a character, a number or an enumeration.
bool HasZero(const Type& type);
/// For an integer type or an enumeration.
bool IsUnsigned(const Type& type);

[[noreturn]] void ThrowUnsupportedKey(const Type& keyType);

}  // namespace overture
