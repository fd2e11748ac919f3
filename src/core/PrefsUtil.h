#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/system/KeyValueStore.h"
#include "json/JsonMapper.h"

namespace overture {

/// How flags, enumerations and dictionaries are kept in the key-value store. Main thread only.
class PrefsUtil {
public:
    /// Only a stored 1 is true. A stored -1 reads like a missing key.
    static bool GetBool(std::string_view key, bool default_) {
        const std::int32_t stored = engine::KeyValueStore::GetInt(key, -1);
        return stored == -1 ? default_ : stored == 1;
    }
    static void SetBool(std::string_view key, bool value) {
        engine::KeyValueStore::SetInt(key, value ? 1 : 0);
    }

    /// The stored integer need not name an enumerator.
    template <class Enum>
        requires std::is_enum_v<Enum>
    static Enum GetEnum(std::string_view key, Enum defaultValue) {
        return engine::KeyValueStore::Has(key) ? static_cast<Enum>(engine::KeyValueStore::GetInt(key))
                                               : defaultValue;
    }
    template <class Enum>
        requires std::is_enum_v<Enum>
    static void SetEnum(std::string_view key, Enum value) {
        engine::KeyValueStore::SetInt(key, static_cast<std::int32_t>(value));
    }

    /// The dictionary in the caller's cache, which is filled from the store if it is empty. A key that is
    /// missing, or whose text cannot be read, gives a dictionary without entries.
    template <engine::detail::Dictionary Dictionary>
    static Dictionary& GetDictionary(std::string_view key, std::optional<Dictionary>& cache) {
        if (cache) return *cache;
        try {
            return cache.emplace(
                JsonMapper::Instance().ToObject<Dictionary>(engine::KeyValueStore::GetText(key)));
        } catch (const std::exception&) {
            return cache.emplace();
        }
    }
    template <engine::detail::Dictionary Dictionary>
    static void SetDictionary(std::string_view key, const Dictionary& dic) {
        engine::KeyValueStore::SetText(key, JsonMapper::Instance().ToJson(dic));
    }
};

}  // namespace overture
