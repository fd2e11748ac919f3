/*
 * Ties the game's stored settings to their keys and defaults, and forwards each call to its
 * switch. Two of them are a PositiveSwitch; the other three are a FlagSwitch, whose stored value
 * can also be deleted.
 */
#include "launcher/GameHotSettings.h"

#include "core/StoreKeys.h"
#include "launcher/StoredSwitch.h"

namespace overture {
namespace {

constexpr PositiveSwitch kClearCacheNextTime{StoreKeys::kClearCacheNextTime.name, false};
constexpr PositiveSwitch kPostProcess{StoreKeys::kPostProcess.name, true};
// This default and the next two come from functions of GameHotSettings, which have to stay
// constexpr because the switches are constants.
constexpr FlagSwitch kDeveloperBall{StoreKeys::kDeveloperBall.name, GameHotSettings::DeveloperBall_Default()};
constexpr FlagSwitch kUseGuide{StoreKeys::kUseGuide.name, GameHotSettings::UseGuide_Default()};
constexpr FlagSwitch kUseQuenmarkServer{StoreKeys::kUseQuenmarkServer.name,
                                        GameHotSettings::UseQuenmarkServer_Default()};

}  // namespace

// GameCacheClearManager reads this and sets it back to false before it clears, so one request
// leads to one attempt.
bool GameHotSettings::ClearCacheNextTime() {
    return kClearCacheNextTime.Get();
}

void GameHotSettings::SetClearCacheNextTime(bool value) {
    kClearCacheNextTime.Set(value);
}

bool GameHotSettings::PostProcess() {
    return kPostProcess.Get();
}

void GameHotSettings::SetPostProcess(bool value) {
    kPostProcess.Set(value);
}

bool GameHotSettings::DeveloperBall() {
    return kDeveloperBall.Get();
}

void GameHotSettings::SetDeveloperBall(bool value) {
    kDeveloperBall.Set(value);
}

void GameHotSettings::DeveloperBall_DeleteCache() {
    kDeveloperBall.Delete();
}

bool GameHotSettings::UseGuide() {
    return kUseGuide.Get();
}

void GameHotSettings::SetUseGuide(bool value) {
    kUseGuide.Set(value);
}

void GameHotSettings::UseGuide_DeleteCache() {
    kUseGuide.Delete();
}

bool GameHotSettings::UseQuenmarkServer() {
    return kUseQuenmarkServer.Get();
}

void GameHotSettings::SetUseQuenmarkServer(bool value) {
    kUseQuenmarkServer.Set(value);
}

// Spelled differently from its siblings, but it acts on the same switch as UseQuenmarkServer and
// SetUseQuenmarkServer.
void GameHotSettings::UseQuenmaServer_DeleteCache() {
    kUseQuenmarkServer.Delete();
}

}  // namespace overture
