/*
 * Checks the stored switches of the launcher and the game: their keys, their defaults and how odd
 * stored numbers are read. A table lists each switch with its functions, and one test drives all
 * rows through the same sequence of reading, storing, setting and deleting. The remaining tests
 * cover what does not fit the table: the adult check outside the editor, and development mode,
 * whose default comes from the game manifest. Every test starts its own game before it touches a
 * setting.
 */
#include <gmock/gmock.h>

#include "config/GameManifestManager.h"
#include "engine/system/KeyValueStore.h"
#include "launcher/DeveloperModeSettings.h"
#include "launcher/DeveloperSettings.h"
#include "launcher/GameHotSettings.h"
#include "launcher/LauncherBoosterSettings.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using engine::KeyValueStore;
using Boot = LauncherBoosterSettings;
using Hot = GameHotSettings;
using Tester = DeveloperSettings;
using Mode = DeveloperModeSettings;

// A row of the table. Whether remove is null also decides which read rule the test expects, so a
// row without it must follow the rule for numbers above 0.
struct Switch {
    const char* key;
    bool isOnByDefault;
    bool (*get)();
    void (*set)(bool);
    /// Those that can be deleted are on only for a 1; the others for any number above 0.
    void (*remove)() = nullptr;
};

// The key is the name under which a value is stored on players' devices, so changing one here
// would mean that values already stored are no longer found.
constexpr Switch kSwitches[] = {
    {"ConnectRemote", false, Boot::ConnectRemote, Boot::SetConnectRemote,
     Boot::ConnectRemote_DeleteLocalCache},
    {"MaintainCheck", true, Boot::MaintainCheck, Boot::SetMaintainCheck,
     Boot::MaintainCheck_DeleteLocalCache},
    {"ShowSplash", true, Boot::ShowSplash, Boot::SetShowSplash, Boot::ShowSplash_DeleteCache},
    {"DeveloperBall", false, Hot::DeveloperBall, Hot::SetDeveloperBall, Hot::DeveloperBall_DeleteCache},
    {"UseGuide", true, Hot::UseGuide, Hot::SetUseGuide, Hot::UseGuide_DeleteCache},
    {"UseQuenmarkServer", false, Hot::UseQuenmarkServer, Hot::SetUseQuenmarkServer,
     Hot::UseQuenmaServer_DeleteCache},
    {"IsDevelopmentMode", true, Mode::IsDevelopmentMode, Mode::SetIsDevelopmentMode, Mode::DeleteCache},
    {"GameSettingsManager_ClearCacheNextTime", false, Hot::ClearCacheNextTime, Hot::SetClearCacheNextTime},
    {"GameLocalSettingsManager_PostProcess", true, Hot::PostProcess, Hot::SetPostProcess},
    {"Developer_OfflineMode", false, Tester::OfflineMode, Tester::SetOfflineMode},
    {"Developer_ShowCustomCallbackLog", false, Tester::ShowCustomCallbackLog,
     Tester::SetShowCustomCallbackLog},
    {"Developer_ShowUnitSpawnLog", false, Tester::ShowUnitSpawnLog, Tester::SetShowUnitSpawnLog},
    {"Developer_GameForceCheckAdultState", false, Tester::GameForceCheckAdultState,
     Tester::SetGameForceCheckAdultState},
    {"Developer_GameForceQuitIfNotAdult", true, Tester::GameForceQuitIfNotAdult,
     Tester::SetGameForceQuitIfNotAdult},
    {"Developer_UserAggreementChecked", false, Tester::UserAggreementChecked,
     Tester::SetUserAggreementChecked},
};

TEST(Switches, KeepTheirKeysDefaultsAndReadRules) {
    // The editor platform is needed because GameForceQuitIfNotAdult ignores a stored false
    // elsewhere, and its row would then fail after being set.
    TestGame game({.system = {.platform = engine::Platform::Editor}});
    for (const auto& [key, isOnByDefault, get, set, remove] : kSwitches) {
        SCOPED_TRACE(key);
        EXPECT_EQ(get(), isOnByDefault);
        KeyValueStore::SetInt(key, 2);
        // A stored 2 is on for switches that can't be deleted and off for the others, even for
        // those that are on by default.
        EXPECT_EQ(get(), !remove);
        KeyValueStore::SetInt(key, -1);
        // For a deletable switch, -1 counts as not stored and gives the default: MaintainCheck is
        // on again. For the others it is simply not above 0, so PostProcess is off although its
        // default is on.
        EXPECT_EQ(get(), remove && isOnByDefault);

        set(!isOnByDefault);
        // Setters write exactly 0 or 1. The value set is the opposite of the default, so reading
        // it back can't succeed by falling back to the default.
        EXPECT_EQ(KeyValueStore::GetInt(key, -1), isOnByDefault ? 0 : 1);
        EXPECT_EQ(get(), !isOnByDefault);
        if (remove) remove();
        // A deleted switch leaves no key behind; the others still have theirs.
        EXPECT_EQ(KeyValueStore::Has(key), !remove);
    }
}

TEST(Switches, CannotLetMinorsInOutsideTheEditor) {
    TestGame game;
    // The call is accepted, but outside the editor the getter stays true whatever was set.
    Tester::SetGameForceQuitIfNotAdult(false);
    EXPECT_TRUE(Tester::GameForceQuitIfNotAdult());
}

TEST(DeveloperMode, DefaultsToTheManifestAndAnnouncesEverySet) {
    TestGame game;
    // The manifest gives the default as text, and neither the surrounding spaces nor the capital
    // letter keep it from being read as false.
    game.WriteResource("game-manifest.json", R"({"develop.default": " False "})");
    std::vector<bool> announced;
    Mode::OnDeveloperModeStateChange.Connect([&](bool value) { announced.push_back(value); });

    EXPECT_FALSE(Mode::IsDevelopmentMode());
    Mode::SetIsDevelopmentMode(true);
    // The second call changes nothing and is announced all the same, while DeleteCache below
    // brings the default back without an announcement. Hence exactly two entries.
    Mode::SetIsDevelopmentMode(true);
    EXPECT_TRUE(Mode::IsDevelopmentMode());
    Mode::DeleteCache();
    EXPECT_FALSE(Mode::IsDevelopmentMode());
    EXPECT_THAT(announced, testing::ElementsAre(true, true));
}

TEST(DeveloperMode, NeedsItsDefaultEvenWhenAFlagIsStored) {
    TestGame game;
    game.WriteResource("game-manifest.json", "{}");
    // A stored flag does not excuse a manifest without the default: reading the mode still throws,
    // and the error names the absent entry.
    Mode::SetIsDevelopmentMode(true);
    EXPECT_THAT([] { Mode::IsDevelopmentMode(); }, Fails<FormatError>("develop.default"));
}

}  // namespace
}  // namespace overture::test
