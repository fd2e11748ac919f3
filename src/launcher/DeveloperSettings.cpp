#include "launcher/DeveloperSettings.h"

#include "engine/system/System.h"
#include "launcher/StoredSwitch.h"

namespace overture {
namespace {

constexpr PositiveSwitch kOfflineMode{"Developer_OfflineMode", false};
constexpr PositiveSwitch kShowCustomCallbackLog{"Developer_ShowCustomCallbackLog", false};
constexpr PositiveSwitch kShowUnitSpawnLog{"Developer_ShowUnitSpawnLog", false};
constexpr PositiveSwitch kGameForceCheckAdultState{"Developer_GameForceCheckAdultState", false};
constexpr PositiveSwitch kGameForceQuitIfNotAdult{"Developer_GameForceQuitIfNotAdult", true};
constexpr PositiveSwitch kUserAggreementChecked{"Developer_UserAggreementChecked", false};

}  // namespace

bool DeveloperSettings::OfflineMode() {
    return kOfflineMode.Get();
}

void DeveloperSettings::SetOfflineMode(bool value) {
    kOfflineMode.Set(value);
}

bool DeveloperSettings::ShowCustomCallbackLog() {
    return kShowCustomCallbackLog.Get();
}

void DeveloperSettings::SetShowCustomCallbackLog(bool value) {
    kShowCustomCallbackLog.Set(value);
}

bool DeveloperSettings::ShowUnitSpawnLog() {
    return kShowUnitSpawnLog.Get();
}

void DeveloperSettings::SetShowUnitSpawnLog(bool value) {
    kShowUnitSpawnLog.Set(value);
}

bool DeveloperSettings::GameForceCheckAdultState() {
    return kGameForceCheckAdultState.Get();
}

void DeveloperSettings::SetGameForceCheckAdultState(bool value) {
    kGameForceCheckAdultState.Set(value);
}

bool DeveloperSettings::GameForceQuitIfNotAdult() {
    return !engine::System::IsEditor() || kGameForceQuitIfNotAdult.Get();
}

void DeveloperSettings::SetGameForceQuitIfNotAdult(bool value) {
    kGameForceQuitIfNotAdult.Set(value);
}

bool DeveloperSettings::UserAggreementChecked() {
    return kUserAggreementChecked.Get();
}

void DeveloperSettings::SetUserAggreementChecked(bool value) {
    kUserAggreementChecked.Set(value);
}

}  // namespace overture
