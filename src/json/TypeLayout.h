#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Type.h"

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
    std::string_view name;
    /// One of the two is set.
    const engine::Field* field;
    const engine::Property* property;
    LayoutLink value;

    /// The field's storage within a record of that type.
    void* FieldIn(void* record, const Type& type) const {
        return field->AddressIn(type.Upcast(record, field->DeclaringType()));
    }
};

/// A type as the mappers see it.
struct TypeLayout {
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
