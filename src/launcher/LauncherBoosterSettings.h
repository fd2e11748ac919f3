#pragma once

namespace overture {

/// The boot's switches in the key-value store. After a delete each reads as its default. Main thread only.
class LauncherBoosterSettings {
public:
    /// Whether the boot asks the remote gate.
    static bool ConnectRemote();
    static void SetConnectRemote(bool value);
    static constexpr bool ConnectRemote_GetDefault() { return false; }
    static void ConnectRemote_DeleteLocalCache();

    /// Whether the boot stops for maintenance.
    static bool MaintainCheck();
    static void SetMaintainCheck(bool value);
    static constexpr bool MaintainCheck_GetDefault() { return true; }
    static void MaintainCheck_DeleteLocalCache();

    /// Whether the boot shows the advice card and the logos.
    static bool ShowSplash();
    static void SetShowSplash(bool value);
    static constexpr bool ShowSplash_Defualt() { return true; }
    static void ShowSplash_DeleteCache();
};

}  // namespace overture
