#pragma once

namespace overture {

/// Testers' switches in the key-value store, for the game's code to read. All but one are off by default.
/// Main thread only.
class DeveloperSettings {
public:
    static bool OfflineMode();
    static void SetOfflineMode(bool value);

    static bool ShowCustomCallbackLog();
    static void SetShowCustomCallbackLog(bool value);

    static bool ShowUnitSpawnLog();
    static void SetShowUnitSpawnLog(bool value);

    static bool GameForceCheckAdultState();
    static void SetGameForceCheckAdultState(bool value);

    /// On by default, and outside the editor on whatever is stored.
    static bool GameForceQuitIfNotAdult();
    static void SetGameForceQuitIfNotAdult(bool value);

    static bool UserAggreementChecked();
    static void SetUserAggreementChecked(bool value);
};

}  // namespace overture
