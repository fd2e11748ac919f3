#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/reflect/TypeAssembler.h"

namespace overture::engine {

/// What a type describes itself to.
///
/// A class has a public `static void Describe(TypeBuilder<T>&)`; an enumeration has a free function of that
/// name, declared beside it. The constructor without parameters is found without being told.
///
///     void Shop::Describe(TypeBuilder<Shop>& type) {
///         type.Name("Game.Shop").Base<Component>()
///             .Field("title", &Shop::title_).Private()
///             .Property("IsOpen", &Shop::IsOpen, &Shop::SetIsOpen).With(SomeAttribute{4})
///             .Method("Restock", &Shop::Restock);
///     }
///
/// A member is static if what is passed for it is a plain pointer and not a pointer to member.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeAssembler& assembler) : assembler_(assembler) {}

    /// The full name, in place of the one that `ReadableTypeName` gives.
    TypeBuilder& Name(std::string fullName) {
        assembler_.SetName(std::move(fullName));
        return *this;
    }

    template <class B>
        requires std::derived_from<T, B>
    TypeBuilder& Base() {
        assembler_.AddBase(TypeOf<B>(), [](void* object) -> void* { return static_cast<B*>(Self(object)); });
        return *this;
    }

    /// Attaches an attribute to the type.
    TypeBuilder& Attribute(auto attribute) {
        assembler_.AddTypeAttribute(std::move(attribute));
        return *this;
    }

    template <class F, class Owner>
    TypeBuilder& Field(std::string name, F Owner::* field) {
        assembler_.AddField(std::move(name), false, &TypeOf<F>,
                            [field](void* owner) -> void* { return std::addressof(Self(owner)->*field); });
        return *this;
    }
    template <class F>
    TypeBuilder& Field(std::string name, F* field) {
        assembler_.AddField(std::move(name), true, &TypeOf<F>, [field](void*) -> void* { return field; });
        return *this;
    }

    /// Either side may be `nullptr`.
    template <class Getter, class Setter = std::nullptr_t>
    TypeBuilder& Property(std::string name, Getter getter, Setter setter = nullptr) {
        if constexpr (std::is_null_pointer_v<Getter>) {
            assembler_.AddProperty(std::move(name), std::is_pointer_v<Setter>, ParametersOf(setter).at(0), {},
                                   InvokerOf(setter));
        } else {
            using Result = typename detail::Signature<Getter>::Result;
            assembler_.AddProperty(std::move(name), std::is_pointer_v<Getter>, &TypeOf<detail::Boxed<Result>>,
                                   InvokerOf(getter), InvokerOf(setter));
        }
        return *this;
    }

    template <class Function>
    TypeBuilder& Method(std::string name, Function function) {
        assembler_.AddMethod(std::move(name), std::is_pointer_v<Function>, ParametersOf(function),
                             InvokerOf(function));
        return *this;
    }

    template <std::same_as<T> Enum>
    TypeBuilder& Enumerator(std::string name, Enum value) {
        assembler_.AddEnumerator(std::move(name), static_cast<std::int64_t>(value));
        return *this;
    }

    /// Makes the member described last one that only asset files and privileged look-ups see.
    TypeBuilder& Private() {
        assembler_.MakeLastPrivate();
        return *this;
    }

    /// Attaches an attribute to the member described last.
    TypeBuilder& With(auto attribute) {
        assembler_.AddAttributeToLast(std::move(attribute));
        return *this;
    }

private:
    static T* Self(void* object) { return static_cast<T*>(object); }

    template <class Function>
    static std::vector<TypeGetter> ParametersOf(Function) {
        return detail::Signature<Function>::ParameterTypes();
    }

    static Invoker InvokerOf(std::nullptr_t) { return {}; }

    template <class Function>
    static Invoker InvokerOf(Function function) {
        return [function]([[maybe_unused]] void* owner, std::span<const Value> arguments) {
            if constexpr (std::is_pointer_v<Function>) {
                return detail::Signature<Function>::Call(arguments, function);
            } else {
                return detail::Signature<Function>::Call(arguments, function, Self(owner));
            }
        };
    }

    TypeAssembler& assembler_;
};

void Describe(TypeBuilder<Vec2>& type);
void Describe(TypeBuilder<Vec3>& type);
void Describe(TypeBuilder<Vec4>& type);
void Describe(TypeBuilder<Rect>& type);
void Describe(TypeBuilder<Color>& type);

template <class T>
const Type& TypeOf() {
    static_assert(std::same_as<T, std::remove_cvref_t<T>>);
    static const Type& type = []() -> const Type& {
        TypeAssembler assembler(std::type_identity<T>{});
        [[maybe_unused]] TypeBuilder<T> builder(assembler);
        if constexpr (requires { T::Describe(builder); }) {
            T::Describe(builder);
        } else if constexpr (requires { Describe(builder); }) {
            Describe(builder);
        }
        return assembler.Finish();
    }();
    return type;
}

}  // namespace overture::engine
