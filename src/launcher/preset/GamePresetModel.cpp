/*
 * Offers launcher settings to the preset page as reflected static properties. Describe registers
 * each property with its mark and its companion methods, which the page finds by name and invokes
 * without an object. The accessors hold no state: Env goes through EnvManager and ResMode through
 * ResPackageManager, with the mode turned into text and back.
 */
#include "launcher/preset/GamePresetModel.h"

#include "config/EnvManager.h"
#include "content/ResPackageManager.h"

namespace overture {

// A companion's name must be the property's name plus the exact suffix, since PresetPage joins the
// two to look it up. A misspelt _GetDefault would leave the row untinted without an error, while a
// missing _GetOptionList makes the page throw for an Options property.
void GamePresetModel::Describe(TypeBuilder<GamePresetModel>& type) {
    const DashboardGuiAttribute options{DashboardGuiType::Options}, checkbox{DashboardGuiType::Checkbox};
    type.Base<PresetModel>();

    type.Property("Env", &Env, &SetEnv)
        .With(options)
        .Method("Env_GetOptionList", &Env_GetOptionList)
        .Method("Env_GetDefault", &Env_GetDefault)
        .Method("Env_DeleteLocalCache", &Env_DeleteLocalCache);
    type.Property("ResMode", &ResMode, &SetResMode)
        .With(options)
        .Method("ResMode_GetOptionList", &ResMode_GetOptionList)
        .Method("ResMode_GetDefault", &ResMode_GetDefault)
        .Method("ResMode_DeleteLocalCache", &ResMode_DeleteLocalCache);
    // The checkbox rows need no option list, but their value must be bool, or the page logs an
    // error and leaves them out.
    type.Property("Splash", &Splash, &SetSplash)
        .With(checkbox)
        .Method("Splash_GetDefault", &Splash_GetDefault)
        .Method("Splash_DeleteLocalCache", &Splash_DeleteLocalCache);
    type.Property("ConnectRemote", &ConnectRemote, &SetConnectRemote)
        .With(checkbox)
        .Method("ConnectRemote_GetDefault", &ConnectRemote_GetDefault)
        .Method("ConnectRemote_DeleteLocalCache", &ConnectRemote_DeleteLocalCache);
    type.Property("MaintainCheck", &MaintainCheck, &SetMaintainCheck)
        .With(checkbox)
        .Method("MaintainCheck_GetDefault", &MaintainCheck_GetDefault)
        .Method("MaintainCheck_DeleteLocalCache", &MaintainCheck_DeleteLocalCache);
}

std::string GamePresetModel::Env() {
    return EnvManager::Stuff()->OriginEnv();
}

void GamePresetModel::SetEnv(const std::string& env) {
    EnvManager::Stuff()->SetOriginEnv(env);
}

std::vector<std::string> GamePresetModel::Env_GetOptionList() {
    return EnvManager::Stuff()->EnvList();
}

std::string GamePresetModel::Env_GetDefault() {
    return EnvManager::Stuff()->OriginEnvDefault();
}

void GamePresetModel::Env_DeleteLocalCache() {
    EnvManager::Stuff()->DeleteLocalCache();
}

std::string GamePresetModel::ResMode() {
    // The page selects the current mode by comparing this text with the entries of
    // ResMode_GetOptionList, so both must use the same names.
    return Value::Of(ResPackageManager::ResMode()).ToText();
}

void GamePresetModel::SetResMode(const std::string& name) {
    // An unknown name fails in Parse, before the setter is called, so the mode in force stays.
    ResPackageManager::SetResMode(TypeOf<ResModeType>().Parse(name).To<ResModeType>());
}

std::vector<std::string> GamePresetModel::ResMode_GetOptionList() {
    std::vector<std::string> names;
    // The names come from the reflected enum, so an enumerator added to its description appears in
    // the list without a change here.
    for (const engine::Enumerator& mode : TypeOf<ResModeType>().Enumerators()) names.push_back(mode.Name());
    return names;
}

std::string GamePresetModel::ResMode_GetDefault() {
    return Value::Of(ResPackageManager::ResMode_Default()).ToText();
}

void GamePresetModel::ResMode_DeleteLocalCache() {
    ResPackageManager::ResMode_DeleteCache();
}

}  // namespace overture
