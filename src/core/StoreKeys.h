#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace overture {

/// What a key of the key-value store holds, as its readers read it.
enum class StoredKind { Int, Float, Text };

struct StoreKey {
    std::string_view name;
    StoredKind kind;
};

/// Every key of the key-value store that Overture reads. The readers take their keys from here, so that the
/// player can tell a key that Overture reads from a mistyped one, and give it the kind of value it is read
/// as.
struct StoreKeys {
    static constexpr StoreKey kEnv{"env", StoredKind::Text};
    static constexpr StoreKey kLanguage{"language", StoredKind::Text};
    static constexpr StoreKey kLauncherLanguage{"GameSettingsManager_LanguageCode", StoredKind::Text};
    static constexpr StoreKey kMusicVolume{"GameSettingsManager_MusicVolume", StoredKind::Float};
    static constexpr StoreKey kResMode{"ResMode", StoredKind::Int};

    static constexpr StoreKey kShowSplash{"ShowSplash", StoredKind::Int};
    static constexpr StoreKey kConnectRemote{"ConnectRemote", StoredKind::Int};
    static constexpr StoreKey kMaintainCheck{"MaintainCheck", StoredKind::Int};
    static constexpr StoreKey kDevelopmentMode{"IsDevelopmentMode", StoredKind::Int};

    static constexpr StoreKey kClearCacheNextTime{"GameSettingsManager_ClearCacheNextTime", StoredKind::Int};
    static constexpr StoreKey kPostProcess{"GameLocalSettingsManager_PostProcess", StoredKind::Int};
    static constexpr StoreKey kDeveloperBall{"DeveloperBall", StoredKind::Int};
    static constexpr StoreKey kUseGuide{"UseGuide", StoredKind::Int};
    static constexpr StoreKey kUseQuenmarkServer{"UseQuenmarkServer", StoredKind::Int};

    static constexpr StoreKey kOfflineMode{"Developer_OfflineMode", StoredKind::Int};
    static constexpr StoreKey kShowCustomCallbackLog{"Developer_ShowCustomCallbackLog", StoredKind::Int};
    static constexpr StoreKey kShowUnitSpawnLog{"Developer_ShowUnitSpawnLog", StoredKind::Int};
    static constexpr StoreKey kGameForceCheckAdultState{"Developer_GameForceCheckAdultState",
                                                        StoredKind::Int};
    static constexpr StoreKey kGameForceQuitIfNotAdult{"Developer_GameForceQuitIfNotAdult", StoredKind::Int};
    static constexpr StoreKey kUserAggreementChecked{"Developer_UserAggreementChecked", StoredKind::Int};

    static constexpr StoreKey kArchiveOnPlay{"CDebugConfig.ArchiveOnPlay", StoredKind::Int};
    static constexpr StoreKey kLogFileId{"LogFileId", StoredKind::Int};

    static constexpr std::array kAll = {kEnv,
                                        kLanguage,
                                        kLauncherLanguage,
                                        kMusicVolume,
                                        kResMode,
                                        kShowSplash,
                                        kConnectRemote,
                                        kMaintainCheck,
                                        kDevelopmentMode,
                                        kClearCacheNextTime,
                                        kPostProcess,
                                        kDeveloperBall,
                                        kUseGuide,
                                        kUseQuenmarkServer,
                                        kOfflineMode,
                                        kShowCustomCallbackLog,
                                        kShowUnitSpawnLog,
                                        kGameForceCheckAdultState,
                                        kGameForceQuitIfNotAdult,
                                        kUserAggreementChecked,
                                        kArchiveOnPlay,
                                        kLogFileId};

    /// The key, if Overture reads it. The console's switch for a sub-system is under the sub-system's number.
    static std::optional<StoreKey> Find(std::string_view name);
};

}  // namespace overture
