#pragma once

#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "launcher/preset/PresetModel.h"

namespace overture {

/// The launcher's own rows of the developer preset page. Main thread only.
class GamePresetModel : public PresetModel {
public:
    static void Describe(TypeBuilder<GamePresetModel>& type);

    static std::string Env();
    static void SetEnv(const std::string& env);
    static std::vector<std::string> Env_GetOptionList();
    static std::string Env_GetDefault();
    static void Env_DeleteLocalCache();

    /// By the names of `ResModeType`. Setting any other throws `ArgumentError`.
    static std::string ResMode();
    static void SetResMode(const std::string& name);
    static std::vector<std::string> ResMode_GetOptionList();
    static std::string ResMode_GetDefault();
    static void ResMode_DeleteLocalCache();

    // Splash, ConnectRemote and MaintainCheck are described straight from `LauncherBoosterSettings`.
};

}  // namespace overture
