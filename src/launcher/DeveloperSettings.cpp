/*
 * Ties each tester's switch to its store key and default, and forwards every getter and setter to
 * the switch. The switches are constants and hold no current value themselves, so there is no
 * state here to keep in step with the store.
 */
#include "launcher/DeveloperSettings.h"

#include "core/StoreKeys.h"
#include "engine/system/System.h"
#include "launcher/StoredSwitch.h"

namespace overture {
namespace {

constexpr PositiveSwitch kOfflineMode{StoreKeys::kOfflineMode.name, false};
constexpr PositiveSwitch kShowCustomCallbackLog{StoreKeys::kShowCustomCallbackLog.name, false};
constexpr PositiveSwitch kShowUnitSpawnLog{StoreKeys::kShowUnitSpawnLog.name, false};
constexpr PositiveSwitch kGameForceCheckAdultState{StoreKeys::kGameForceCheckAdultState.name, false};
// The one switch here that defaults to true.
constexpr PositiveSwitch kGameForceQuitIfNotAdult{StoreKeys::kGameForceQuitIfNotAdult.name, true};
constexpr PositiveSwitch kUserAggreementChecked{StoreKeys::kUserAggreementChecked.name, false};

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
    // Outside the editor the first test already decides, and the stored value is not even read. In
    // the editor the switch counts, so only there can the result be false.
    return !engine::System::IsEditor() || kGameForceQuitIfNotAdult.Get();
}

void DeveloperSettings::SetGameForceQuitIfNotAdult(bool value) {
    // Stores the value everywhere, though outside the editor it does not change what the getter
    // returns.
    kGameForceQuitIfNotAdult.Set(value);
}

bool DeveloperSettings::UserAggreementChecked() {
    return kUserAggreementChecked.Get();
}

void DeveloperSettings::SetUserAggreementChecked(bool value) {
    kUserAggreementChecked.Set(value);
}

}  // namespace overture
