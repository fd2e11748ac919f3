#pragma once

#include <string_view>

#include "core/StoreKeys.h"
#include "engine/system/KeyValueStore.h"

namespace overture {

class CDebugConfig {
public:
    /// Of the log store's format. It names the folder that holds the sets.
    static constexpr std::string_view version = "0.1.5";

    /// Whether each run begins a log set of its own. Main thread only.
    static bool ArchiveOnPlay() { return engine::KeyValueStore::GetInt(kArchiveKey, 1) == 1; }
    static void SetArchiveOnPlay(bool isOn) { engine::KeyValueStore::SetInt(kArchiveKey, isOn ? 1 : 0); }

private:
    static constexpr std::string_view kArchiveKey = StoreKeys::kArchiveOnPlay.name;
};

}  // namespace overture
