#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/Ref.h"

namespace overture::engine {

class Type;
template <class T>
class TypeBuilder;

/// The one description of T, made on first use. Any thread. Defined in TypeBuilder.h.
template <class T>
const Type& TypeOf();

namespace detail {

template <class T, template <class...> class Template>
inline constexpr bool kIsInstanceOf = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIsInstanceOf<Template<Args...>, Template> = true;

template <class T>
concept Optional = kIsInstanceOf<T, std::optional>;
template <class T>
concept Shared = kIsInstanceOf<T, std::shared_ptr>;
template <class T>
concept Reference = kIsInstanceOf<T, Ref>;

/// Not `std::is_default_constructible`, which stays false for a nested class that it was asked about before
/// the enclosing one was complete. A member `std::optional<Nested>` asks just then.
template <class T>
concept Creatable = requires { T(); };

/// The description of a polymorphic class, if one has been made.
const Type* FindDescribedType(const std::type_info& type);

}  // namespace detail

/// An object whose type is known only at run time, or null.
///
/// A value is a handle: its copies are the same object. It either keeps that object alive (`Of`,
/// `Type::Create`) or merely points at it (`Borrow`). Code that uses its templates includes TypeBuilder.h.
class Value {
public:
    Value() = default;
    Value(const Type& type, void* address, std::shared_ptr<void> owner = nullptr)
        : type_(&type), address_(address), owner_(std::move(owner)) {}

    /// Boxes a copy. An optional, a shared pointer or a `Ref` gives its target, or null when it has none.
    template <class T>
    static Value Of(T value) {
        if constexpr (std::same_as<T, Value>) {
            return value;
        } else if constexpr (std::same_as<T, const char*> || std::same_as<T, std::string_view>) {
            return Of(std::string(value));
        } else if constexpr (detail::Optional<T>) {
            return value ? Of(std::move(*value)) : Value();
        } else if constexpr (detail::Reference<T>) {
            return value ? Borrow(*value) : Value();
        } else if constexpr (detail::Shared<T>) {
            if (!value) return {};
            Value target = Borrow(*value);
            target.owner_ = std::const_pointer_cast<void>(std::shared_ptr<const void>(std::move(value)));
            return target;
        } else {
            auto box = std::make_shared<T>(std::move(value));
            return Value(TypeOf<T>(), box.get(), box);
        }
    }

    /// Points at an object that outlives the value. A polymorphic object is seen as what it really is.
    template <class T>
    static Value Borrow(T& object) {
        using Plain = std::remove_const_t<T>;
        auto* address = const_cast<Plain*>(std::addressof(object));
        if constexpr (std::is_polymorphic_v<T>) {
            const Type* actual = detail::FindDescribedType(typeid(object));
            if (actual) return Value(*actual, dynamic_cast<void*>(address));
        }
        return Value(TypeOf<Plain>(), address);
    }

    bool IsNull() const { return type_ == nullptr; }
    /// Throws `NullValueError` for null.
    const Type& GetType() const;
    void* Address() const { return address_; }

    /// The object itself if it is a T or derives from T, else null.
    template <class T>
    T* TryAs() const {
        if constexpr (std::derived_from<T, Object>) {
            return dynamic_cast<T*>(AsObject());
        } else {
            return static_cast<T*>(AddressAs(TypeOf<std::remove_const_t<T>>()));
        }
    }

    /// The object itself. Throws `NullValueError` or `InvalidCastError`.
    template <class T>
    T& As() const {
        T* object = TryAs<T>();
        if (!object) ThrowNotA(TypeOf<std::remove_const_t<T>>());
        return *object;
    }

    /// The reverse of `Of`. Null gives a T made without arguments. Throws `InvalidCastError`.
    template <class T>
    T To() const {
        if constexpr (std::same_as<T, Value>) {
            return *this;
        } else {
            if constexpr (detail::Creatable<T>) {
                if (IsNull()) return T();
            }
            if constexpr (std::same_as<T, std::string_view>) {
                return As<std::string>();
            } else if constexpr (detail::Optional<T>) {
                return To<typename T::value_type>();
            } else if constexpr (detail::Reference<T>) {
                return As<std::remove_pointer_t<decltype(std::declval<T>().Get())>>();
            } else if constexpr (detail::Shared<T>) {
                return T(owner_, &As<typename T::element_type>());
            } else {
                return As<T>();
            }
        }
    }

    /// A number's digits, "True" or "False", a text itself, an enumerator's name, a record's `ToString()`
    /// if it has one, else the type's full name. Empty for null.
    std::string ToText() const;

    /// Values of one type compare as that type does; where it cannot, by identity.
    bool operator==(const Value& other) const;

private:
    Object* AsObject() const;
    void* AddressAs(const Type& type) const;
    [[noreturn]] void ThrowNotA(const Type& type) const;

    const Type* type_ = nullptr;
    void* address_ = nullptr;
    std::shared_ptr<void> owner_;
};

}  // namespace overture::engine

namespace overture {
using engine::Type, engine::TypeBuilder, engine::TypeOf, engine::Value;
}
