#pragma once

#include <string_view>

#include "core/PrefsUtil.h"
#include "engine/system/KeyValueStore.h"

namespace overture {

/// A switch in the key-value store that is on when it holds 1, and has its default when missing or -1.
struct FlagSwitch {
    std::string_view key;
    bool isOnByDefault;

    bool Get() const { return PrefsUtil::GetBool(key, isOnByDefault); }
    void Set(bool value) const { PrefsUtil::SetBool(key, value); }
    void Delete() const { engine::KeyValueStore::Remove(key); }
};

/// One that is on for any number above 0, and has its default only when missing.
struct PositiveSwitch {
    std::string_view key;
    bool isOnByDefault;

    bool Get() const { return engine::KeyValueStore::GetInt(key, isOnByDefault) > 0; }
    void Set(bool value) const { PrefsUtil::SetBool(key, value); }
};

}  // namespace overture
