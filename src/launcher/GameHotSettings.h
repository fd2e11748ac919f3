#pragma once

namespace overture {

/// Switches in the key-value store that the launcher shares with the game's code. Main thread only.
class GameHotSettings {
public:
    /// Asks the next start to clear the download cache. Off by default.
    static bool ClearCacheNextTime();
    static void SetClearCacheNextTime(bool value);

    /// On by default.
    static bool PostProcess();
    static void SetPostProcess(bool value);

    // Only the game's code reads the rest. After a delete each reads as its default.

    static bool DeveloperBall();
    static void SetDeveloperBall(bool value);
    static constexpr bool DeveloperBall_Default() { return false; }
    static void DeveloperBall_DeleteCache();

    static bool UseGuide();
    static void SetUseGuide(bool value);
    static constexpr bool UseGuide_Default() { return true; }
    static void UseGuide_DeleteCache();

    static bool UseQuenmarkServer();
    static void SetUseQuenmarkServer(bool value);
    static constexpr bool UseQuenmarkServer_Default() { return false; }
    static void UseQuenmaServer_DeleteCache();
};

}  // namespace overture
