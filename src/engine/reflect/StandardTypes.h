#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <iterator>
#include <type_traits>
#include <vector>

#include "engine/reflect/Type.h"

// What reflection knows of the language's and the standard library's types without being told.

namespace overture::engine::detail {

template <class T>
inline constexpr bool kIsArray = false;
template <class T, std::size_t kSize>
inline constexpr bool kIsArray<std::array<T, kSize>> = true;

template <class T>
concept List = kIsInstanceOf<T, std::vector>;
template <class T>
concept Sequence = List<T> || kIsArray<T>;
template <class T>
concept Dictionary = requires {
    typename T::key_type;
    typename T::mapped_type;
};
template <class T>
concept Nullable = Optional<T> || Shared<T> || Reference<T>;

template <Nullable T>
using TargetOf = std::remove_cvref_t<decltype(*std::declval<T>())>;

template <class T>
constexpr TypeKind KindOf() {
    using enum TypeKind;
    if constexpr (std::same_as<T, bool>) return Bool;
    if constexpr (std::same_as<T, char> || std::same_as<T, char16_t>) return Char;
    if constexpr (std::integral<T>) {
        constexpr TypeKind kBySize[][2] = {{UInt8, Int8}, {UInt16, Int16}, {UInt32, Int32}, {UInt64, Int64}};
        return kBySize[std::countr_zero(sizeof(T))][std::is_signed_v<T>];
    }
    if constexpr (std::same_as<T, float>) return Float;
    if constexpr (std::same_as<T, double>) return Double;
    if constexpr (std::same_as<T, std::string>) return String;
    if constexpr (std::is_enum_v<T>) return Enum;
    if constexpr (detail::List<T>) return List;
    if constexpr (kIsArray<T>) return Array;
    if constexpr (detail::Dictionary<T>) return Dictionary;
    if constexpr (detail::Optional<T>) return Optional;
    if constexpr (detail::Shared<T>) return Shared;
    if constexpr (detail::Reference<T>) return Reference;
    return Record;
}

template <class T>
T& Stored(const void* storage) {
    return *static_cast<T*>(const_cast<void*>(storage));
}

[[noreturn]] void ThrowCannotCreate(const Type& type);

template <class T>
T CreateByValue() {
    if constexpr (Creatable<T>) {
        return T();
    } else {
        ThrowCannotCreate(TypeOf<T>());
    }
}

template <Sequence T>
inline constexpr SequenceAccess kSequenceAccess{
    .size = [](const void* sequence) { return Stored<T>(sequence).size(); },
    .at = [](const void* sequence, std::size_t index) -> void* {
        if constexpr (std::same_as<T, std::vector<bool>>) {
            static constexpr bool kFlags[] = {false, true};
            return const_cast<bool*>(&kFlags[Stored<T>(sequence)[index] ? 1 : 0]);
        } else {
            return &Stored<T>(sequence)[index];
        }
    },
    .clear = [](void* sequence) { Stored<T>(sequence) = CreateByValue<T>(); },
    .append =
        []([[maybe_unused]] void* list, [[maybe_unused]] const std::function<bool(void*)>& fill) {
            if constexpr (List<T>) {
                auto element = CreateByValue<typename T::value_type>();
                if (fill(&element)) {
                    Stored<T>(list).push_back(std::move(element));
                    return true;
                }
            }
            return false;
        },
    .grow =
        [] {
            using Grow = void* (*)(void*);
            if constexpr (List<T> && !std::same_as<T, std::vector<bool>>) {
                return Grow([](void* list) -> void* {
                    if constexpr (Creatable<typename T::value_type>) return &Stored<T>(list).emplace_back();
                    ThrowCannotCreate(TypeOf<typename T::value_type>());
                });
            }
            return Grow(nullptr);
        }(),
    .moveAll =
        []([[maybe_unused]] void* list, [[maybe_unused]] void* other) {
            if constexpr (List<T>) {
                T& from = Stored<T>(other);
                Stored<T>(list).insert(Stored<T>(list).end(), std::make_move_iterator(from.begin()),
                                       std::make_move_iterator(from.end()));
                from.clear();
            }
        },
};

template <Dictionary T, class Key = typename T::key_type>
inline constexpr DictionaryAccess kDictionaryAccess{
    .size = [](const void* dictionary) -> std::size_t { return Stored<T>(dictionary).size(); },
    .clear = [](void* dictionary) { Stored<T>(dictionary).clear(); },
    .find = [](const void* dictionary, const void* key) -> void* {
        const auto entry = Stored<T>(dictionary).find(Stored<Key>(key));
        return entry == Stored<T>(dictionary).end() ? nullptr : &entry->second;
    },
    .findOrAdd = [](void* dictionary, const void* key) -> void* {
        return &Stored<T>(dictionary).try_emplace(Stored<Key>(key)).first->second;
    },
    .forEach =
        [](const void* dictionary, const std::function<void(const void*, void*)>& visit) {
            for (auto& [key, value] : Stored<T>(dictionary)) visit(&key, &value);
        },
};

template <Nullable T, class Target = TargetOf<T>>
inline constexpr NullableAccess kNullableAccess{
    .target =
        [](const void* holder) { return Stored<T>(holder) ? Value::Borrow(*Stored<T>(holder)) : Value(); },
    .reset = [](void* holder) { Stored<T>(holder) = T(); },
    .emplace = []([[maybe_unused]] void* holder) -> void* {
        if constexpr (Reference<T> || !Creatable<Target>) {
            ThrowCannotCreate(TypeOf<Target>());
        } else if constexpr (Optional<T>) {
            return &Stored<T>(holder).emplace(Target());
        } else {
            const auto target = std::make_shared<Target>();
            Stored<T>(holder) = target;
            return target.get();
        }
    },
};

}  // namespace overture::engine::detail
