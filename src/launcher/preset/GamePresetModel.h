/*
 * Declares the settings as static functions grouped by property: a getter, a setter and the
 * companions that the preset page looks up by suffix. The bool settings are forwarded inline to
 * LauncherBoosterSettings, and nothing is stored in the class.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "launcher/LauncherBoosterSettings.h"
#include "launcher/preset/PresetModel.h"

namespace overture {

/// The launcher's own rows of the developer preset page. Main thread only.
class GamePresetModel : public PresetModel {
public:
    static void Describe(TypeBuilder<GamePresetModel>& type);

    static std::string Env();
    static void SetEnv(const std::string& env);
    // The page offers these texts in this order and passes the chosen one to SetEnv.
    static std::vector<std::string> Env_GetOptionList();
    // The page compares this with Env to decide on the tint, so both must give the same spelling
    // for the same environment.
    static std::string Env_GetDefault();
    static void Env_DeleteLocalCache();

    /// By the names of `ResModeType`. Setting any other throws `ArgumentError`.
    static std::string ResMode();
    static void SetResMode(const std::string& name);
    // Each entry is a name that SetResMode accepts.
    static std::vector<std::string> ResMode_GetOptionList();
    static std::string ResMode_GetDefault();
    static void ResMode_DeleteLocalCache();

    // This and the two settings below return bool, as a Checkbox row requires.
    static bool Splash() { return LauncherBoosterSettings::ShowSplash(); }
    static void SetSplash(bool value) { LauncherBoosterSettings::SetShowSplash(value); }
    static bool Splash_GetDefault() { return LauncherBoosterSettings::ShowSplash_Defualt(); }
    // The page calls this for "useDefault" and then rebuilds its rows, so the getter is read again
    // afterwards.
    static void Splash_DeleteLocalCache() { LauncherBoosterSettings::ShowSplash_DeleteCache(); }

    static bool ConnectRemote() { return LauncherBoosterSettings::ConnectRemote(); }
    static void SetConnectRemote(bool value) { LauncherBoosterSettings::SetConnectRemote(value); }
    static bool ConnectRemote_GetDefault() { return LauncherBoosterSettings::ConnectRemote_GetDefault(); }
    static void ConnectRemote_DeleteLocalCache() {
        LauncherBoosterSettings::ConnectRemote_DeleteLocalCache();
    }

    static bool MaintainCheck() { return LauncherBoosterSettings::MaintainCheck(); }
    static void SetMaintainCheck(bool value) { LauncherBoosterSettings::SetMaintainCheck(value); }
    static bool MaintainCheck_GetDefault() { return LauncherBoosterSettings::MaintainCheck_GetDefault(); }
    static void MaintainCheck_DeleteLocalCache() {
        LauncherBoosterSettings::MaintainCheck_DeleteLocalCache();
    }
};

}  // namespace overture
