#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "console/SubSystem.h"

namespace overture {

/// The registry of sub-systems: a name, a label and an on/off flag for each integer. Main thread only.
///
/// It is built on first need from the modules that the settings list. A module that is missing, or whose
/// integers are taken, is reported to the engine's log. One that takes `subSystemNullName` makes that first
/// call throw `ArgumentError`.
class CDebugSubSystemEnumConfig {
public:
    static constexpr std::int32_t subSystemNullName = kNotClassified;
    /// Rises with every flag that is set, so that a viewer can notice.
    static int SubSystemSettingsVersion;

    /// An unknown integer is registered under its decimal text.
    static const std::string& GetSubSystemName(std::int32_t key);
    static const std::string& GetSubSystemLabel(std::int32_t key);
    /// In the order of registration.
    static std::vector<std::int32_t> GetAllSubSystemList();
    static int AllSubSystemListCount();

    /// The flags are for viewers and the game: logging ignores them. One that was never set is on.
    static bool GetSubSystemPrefs(std::int32_t key);
    static void SetSubSystemPrefs(std::int32_t key, bool value);
    static void SetAllState(bool isOn);
    static bool IsSubSystemOn(std::int32_t key) { return GetSubSystemPrefs(key); }
    /// Whether any of them is.
    static bool IsSubSystemOn(std::span<const std::int32_t> keys);
    /// The flags that have been read or set in this run.
    static std::map<std::int32_t, bool>& prefsDic();
};

}  // namespace overture
