#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Member.h"

namespace overture::engine {

enum class TypeKind {
    Bool,
    Char,  ///< `char16_t` or `char`; `Size()` tells which.
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Enum,
    List,        ///< `std::vector`
    Array,       ///< `std::array`
    Dictionary,  ///< Anything shaped like `std::map`.
    Optional,    ///< `std::optional`
    Shared,      ///< `std::shared_ptr`
    Reference,   ///< `Ref`
    Record,      ///< Any other class. One without a description has no members.
};

// The tables below work on raw storage, so that a mapper can go from text to fields without boxing.

/// For lists and arrays.
struct SequenceAccess {
    std::size_t (*size)(const void* sequence);
    /// Unchecked. The element of a `std::vector<bool>` is a constant, for reading only.
    void* (*at)(const void* sequence, std::size_t index);
    /// Empties a list; resets every element of an array.
    void (*clear)(void* sequence);
    /// Lists only: `fill` is given a new element, which is appended if it answers true.
    bool (*append)(void* list, const std::function<bool(void* element)>& fill);
    /// Lists whose elements have addresses of their own, which a `std::vector<bool>` lacks: appends a new
    /// element and gives its address. Null for any other sequence.
    void* (*grow)(void* list);
    /// Lists only: moves the elements of `other`, a list of the same type, to the end of `list`, which grows
    /// once. `other` is left empty and keeps its storage.
    void (*moveAll)(void* list, void* other);
};

struct DictionaryAccess {
    std::size_t (*size)(const void* dictionary);
    void (*clear)(void* dictionary);
    /// The value under the key, or null.
    void* (*find)(const void* dictionary, const void* key);
    /// The value under the key, newly made if there was none.
    void* (*findOrAdd)(void* dictionary, const void* key);
    void (*forEach)(const void* dictionary, const std::function<void(const void* key, void* value)>& visit);
};

/// For optionals, shared pointers and references.
struct NullableAccess {
    /// Borrows what the holder has, as the type that it really is. Null when it has nothing.
    Value (*target)(const void* holder);
    void (*reset)(void* holder);
    /// Gives the holder a new object of the element type and returns that. Throws as `Type::Create` does.
    void* (*emplace)(void* holder);
};

/// What is known of one C++ type at run time. Made by `TypeOf`, then unchanged for the life of the process,
/// so any thread may read it. Two types are the same if they have the same address.
class Type {
public:
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;
    bool operator==(const Type& other) const { return this == &other; }

    /// With its namespace: "Shop.Item". Built-in types are "int32", "string", "list<float>" and so on.
    const std::string& FullName() const { return fullName_; }
    /// Without its namespace: "Item".
    std::string_view Name() const;
    TypeKind Kind() const { return kind_; }
    std::size_t Size() const { return size_; }
    /// Whether it is an instance of a template.
    bool IsGeneric() const { return fullName_.find('<') != std::string::npos; }
    bool IsNullable() const { return nullable_ != nullptr; }
    bool IsSequence() const { return sequence_ != nullptr; }
    bool IsInteger() const { return kind_ >= TypeKind::Int8 && kind_ <= TypeKind::UInt64; }

    /// Whether this is `other` or derives from it.
    bool IsA(const Type& other) const;
    /// Whether the object is of this class or of one derived from it, described or not.
    bool IsInstance(const Object& object) const { return isInstance_ && isInstance_(object); }
    /// The `base` within an object of this type; null if it is no base.
    void* Upcast(void* object, const Type& base) const {
        return this == &base ? object : FindBase(object, base);
    }

    /// Public and private members, each kind in the order of description: the type's own, then its bases'.
    std::span<const Field> Fields() const { return fields_; }
    std::span<const Property> Properties() const { return properties_; }
    std::span<const Method> Methods() const { return methods_; }
    std::span<const Enumerator> Enumerators() const { return enumerators_; }

    /// The first member of that name, public or not, or null.
    const Field* FindField(std::string_view name) const;
    const Property* FindProperty(std::string_view name) const;
    /// Throws `InvalidOperationError` when one class describes several methods of that name.
    const Method* FindMethod(std::string_view name) const;

    template <class Attribute>
    const Attribute* FindOwnAttribute() const {
        return attributes_.Find<Attribute>();
    }
    /// The type's own, or else a base's.
    template <class Attribute>
    const Attribute* FindAttribute() const {
        const Attribute* found = FindOwnAttribute<Attribute>();
        for (auto base = bases_.begin(); !found && base != bases_.end(); ++base) {
            found = base->type->FindAttribute<Attribute>();
        }
        return found;
    }

    /// A new object of exactly this type. Throws `InvalidOperationError` unless it can be made without
    /// arguments.
    Value Create() const;
    /// The same with a single owner. Null unless the type is an `Object` that can be made so.
    std::unique_ptr<Object> CreateObject() const;

    /// Boxes what is in storage of this type, as `Value::Of` does. What cannot be copied is borrowed.
    Value Load(const void* storage) const { return load_(storage); }
    /// Assigns to storage of this type, converting as `Value::To` does. Null resets it.
    void Store(void* storage, const Value& value) const;

    /// Of a sequence its elements, of a dictionary its values, of a nullable its target, and of an
    /// enumeration its underlying integer. These five throw `InvalidOperationError` for any other kind.
    const Type& ElementType() const;
    const Type& KeyType() const;
    const SequenceAccess& Sequence() const;
    const DictionaryAccess& Dictionary() const;
    const NullableAccess& Nullable() const;

    /// The bits of an integer, a character or an enumeration, widened to 64 or cut from 64.
    std::int64_t LoadInteger(const void* storage) const;
    void StoreInteger(void* storage, std::int64_t number) const;

    /// A flag, number, character, text or enumeration from its text, by the rules of `engine::Parse`.
    /// An enumeration takes names and numbers, several joined by commas, and throws `ArgumentError` for a
    /// name that it lacks. Other kinds throw `InvalidCastError`.
    Value Parse(std::string_view text, bool ignoreCase = false) const;

private:
    friend class TypeAssembler;
    friend class Value;

    struct Base {
        const Type* type;
        void* (*upcast)(void*);
    };

    Type() = default;
    void* FindBase(void* object, const Type& base) const;

    std::string fullName_;
    TypeKind kind_ = TypeKind::Record;
    std::size_t size_ = 0;
    std::vector<Base> bases_;
    std::vector<Field> fields_;
    std::vector<Property> properties_;
    std::vector<Method> methods_;
    std::vector<Enumerator> enumerators_;
    AttributeList attributes_;

    TypeGetter elementType_ = nullptr;
    TypeGetter keyType_ = nullptr;
    const SequenceAccess* sequence_ = nullptr;
    const DictionaryAccess* dictionary_ = nullptr;
    const NullableAccess* nullable_ = nullptr;

    Value (*create_)() = nullptr;
    std::unique_ptr<Object> (*createObject_)() = nullptr;
    Object* (*asObject_)(void*) = nullptr;
    bool (*isInstance_)(const Object&) = nullptr;
    Value (*load_)(const void*) = nullptr;
    void (*store_)(void*, const Value&) = nullptr;
    bool (*equal_)(const void*, const void*) = nullptr;
    std::string (*toText_)(const void*) = nullptr;
};

}  // namespace overture::engine
