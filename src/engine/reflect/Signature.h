#pragma once

#include <functional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/Member.h"

// Calls a C++ function with boxed arguments.

namespace overture::engine::detail {

/// The type under which a parameter or a result is described.
template <class T, class Plain = std::remove_cvref_t<T>>
using Boxed = std::conditional_t<std::same_as<Plain, std::string_view> || std::same_as<Plain, const char*>,
                                 std::string, Plain>;

/// A copy where that is possible, else the object itself.
template <class T>
Value Box(T&& object) {
    if constexpr (std::is_constructible_v<std::remove_cvref_t<T>, T>) {
        return Value::Of<std::remove_cvref_t<T>>(std::forward<T>(object));
    } else {
        return Value::Borrow(object);
    }
}

template <class Parameter>
decltype(auto) Unbox(const Value& argument) {
    using Plain = std::remove_cvref_t<Parameter>;
    if constexpr (std::same_as<Parameter, Plain&> || !std::is_copy_constructible_v<Plain>) {
        return argument.As<Plain>();
    } else {
        return argument.To<Plain>();
    }
}

template <class R, class... Parameters>
struct SignatureOf {
    using Result = R;

    static std::vector<TypeGetter> ParameterTypes() { return {&TypeOf<Boxed<Parameters>>...}; }

    static Value Call([[maybe_unused]] std::span<const Value> arguments, auto function, auto*... owner) {
        return [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
            if constexpr (std::is_void_v<R>) {
                std::invoke(function, owner..., Unbox<Parameters>(arguments[kIndex])...);
                return Value();
            } else {
                return Box(std::invoke(function, owner..., Unbox<Parameters>(arguments[kIndex])...));
            }
        }(std::index_sequence_for<Parameters...>());
    }
};

template <class Function>
struct Signature;
template <class R, class... Parameters, bool kNoexcept>
struct Signature<R (*)(Parameters...) noexcept(kNoexcept)> : SignatureOf<R, Parameters...> {};
template <class R, class Owner, class... Parameters, bool kNoexcept>
struct Signature<R (Owner::*)(Parameters...) noexcept(kNoexcept)> : SignatureOf<R, Parameters...> {};
template <class R, class Owner, class... Parameters, bool kNoexcept>
struct Signature<R (Owner::*)(Parameters...) const noexcept(kNoexcept)> : SignatureOf<R, Parameters...> {};

}  // namespace overture::engine::detail
