#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/Value.h"

namespace overture::engine {

/// Members reach their types through a function, so that a type can mention itself.
using TypeGetter = const Type& (*)();

/// Any copyable objects that a description has attached to a type or a member.
class AttributeList {
public:
    template <class Attribute>
    const Attribute* Find() const {
        for (const std::any& item : items_) {
            if (const auto* attribute = std::any_cast<Attribute>(&item)) return attribute;
        }
        return nullptr;
    }

    void Add(std::any attribute) { items_.push_back(std::move(attribute)); }

private:
    std::vector<std::any> items_;
};

/// What fields, properties, methods and enumerators have in common.
///
/// Where an operation takes an `instance`, a static member ignores it. Any other member throws
/// `NullValueError` or `InvalidCastError` unless it is an object of the declaring type.
class Member {
public:
    const std::string& Name() const { return name_; }
    const Type& DeclaringType() const { return *declaringType_; }
    bool IsPublic() const { return isPublic_; }
    bool IsStatic() const { return isStatic_; }

    template <class Attribute>
    const Attribute* FindAttribute() const {
        return attributes_.Find<Attribute>();
    }

protected:
    void* OwnerIn(const Value& instance) const;

private:
    friend class TypeAssembler;

    std::string name_;
    const Type* declaringType_ = nullptr;
    AttributeList attributes_;
    bool isPublic_ = true;
    bool isStatic_ = false;
};

class Field : public Member {
public:
    const Type& ValueType() const { return valueType_(); }

    /// A copy of the field's value, as `Value::Of` boxes it.
    Value Get(const Value& instance) const;
    void Set(const Value& instance, const Value& value) const;

    /// The field's own storage, an object of `ValueType()`.
    void* AddressIn(const Value& instance) const { return locate_(OwnerIn(instance)); }
    /// The same, unchecked: `owner` is an object of exactly the declaring type.
    void* AddressIn(void* owner) const { return locate_(owner); }

private:
    friend class TypeAssembler;

    TypeGetter valueType_ = nullptr;
    std::function<void*(void*)> locate_;
};

/// Calls a function on an owner of the declaring type, with as many arguments as it takes.
using Invoker = std::function<Value(void* owner, std::span<const Value> arguments)>;

class Property : public Member {
public:
    const Type& ValueType() const { return valueType_(); }
    bool CanRead() const { return static_cast<bool>(get_); }
    bool CanWrite() const { return static_cast<bool>(set_); }

    /// Both throw `InvalidOperationError` when the property lacks that side.
    Value Get(const Value& instance = {}) const;
    void Set(const Value& instance, const Value& value) const;

private:
    friend class TypeAssembler;

    TypeGetter valueType_ = nullptr;
    Invoker get_, set_;
};

class Method : public Member {
public:
    std::size_t ParameterCount() const { return parameters_.size(); }
    const Type& ParameterType(std::size_t index) const;

    /// Converts each argument with `Value::To`, and boxes the result; null when there is none.
    /// Throws `ArgumentError` for a wrong count. The method's own failure passes through as it is.
    Value Invoke(const Value& instance = {}, std::span<const Value> arguments = {}) const;

private:
    friend class TypeAssembler;

    std::vector<TypeGetter> parameters_;
    Invoker invoke_;
};

class Enumerator : public Member {
public:
    std::int64_t Number() const { return number_; }

private:
    friend class TypeAssembler;

    std::int64_t number_ = 0;
};

}  // namespace overture::engine
