#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Files.h"

namespace overture::engine {

/// Settings that outlive the process: an integer, a float or a text under each key. Main thread only.
///
/// Reads come from memory. A write has reached the operating system when its call returns, so it survives
/// the process being killed. Storage trouble never stops the game: it is logged, and the value holds for
/// this run.
class KeyValueStore {
public:
    /// A damaged file is set aside as NAME.damaged, and the store starts empty.
    static void Open(const Path& file);
    static void Close();

    /// A key that is missing, or that holds another kind of value, gives the fallback.
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetText(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetText(std::string_view key, std::string_view value);

    static bool Has(std::string_view key);
    static void Remove(std::string_view key);
    static void Clear();
};

}  // namespace overture::engine
