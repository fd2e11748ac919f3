#include "launcher/LauncherBoosterSettings.h"

#include "core/StoreKeys.h"
#include "launcher/StoredSwitch.h"

namespace overture {
namespace {

constexpr FlagSwitch kConnectRemote{StoreKeys::kConnectRemote.name,
                                    LauncherBoosterSettings::ConnectRemote_GetDefault()};
constexpr FlagSwitch kMaintainCheck{StoreKeys::kMaintainCheck.name,
                                    LauncherBoosterSettings::MaintainCheck_GetDefault()};
constexpr FlagSwitch kShowSplash{StoreKeys::kShowSplash.name, LauncherBoosterSettings::ShowSplash_Defualt()};

}  // namespace

bool LauncherBoosterSettings::ConnectRemote() {
    return kConnectRemote.Get();
}

void LauncherBoosterSettings::SetConnectRemote(bool value) {
    kConnectRemote.Set(value);
}

void LauncherBoosterSettings::ConnectRemote_DeleteLocalCache() {
    kConnectRemote.Delete();
}

bool LauncherBoosterSettings::MaintainCheck() {
    return kMaintainCheck.Get();
}

void LauncherBoosterSettings::SetMaintainCheck(bool value) {
    kMaintainCheck.Set(value);
}

void LauncherBoosterSettings::MaintainCheck_DeleteLocalCache() {
    kMaintainCheck.Delete();
}

bool LauncherBoosterSettings::ShowSplash() {
    return kShowSplash.Get();
}

void LauncherBoosterSettings::SetShowSplash(bool value) {
    kShowSplash.Set(value);
}

void LauncherBoosterSettings::ShowSplash_DeleteCache() {
    kShowSplash.Delete();
}

}  // namespace overture
