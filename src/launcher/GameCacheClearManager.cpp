/*
 * Carries out a stored request to empty the download cache, then waits while a dialog reports the
 * result.
 */
#include "launcher/GameCacheClearManager.h"

#include "engine/base/Log.h"
#include "engine/packages/DownloadCache.h"
#include "launcher/GameHotSettings.h"
#include "launcher/LauncherDialogUtil.h"
#include "localization/LocalTranslateExtension.h"

namespace overture {

Task<> GameCacheClearManager::TryClearCacheAsync() {
    if (!GameHotSettings::ClearCacheNextTime()) co_return;
    // Withdrawn before the work starts, so that a game closed while the dialog is open does not
    // clear again at the next start.
    GameHotSettings::SetClearCacheNextTime(false);

    const bool cleared = engine::ClearDownloadCache();
    Log::Info("ClearCache : {}", cleared ? "True" : "False");

    const auto* notice = cleared ? "GameLoader_ClearCacheComplete" : "GameLoader_ClearCacheFail";
    // The answer is not used: either button merely lets the caller go on.
    co_await LauncherDialogUtil::AskAsync(LocalTranslateExtension::LocalizeInRes(notice),
                                          LocalTranslateExtension::LocalizeInRes("GameLoader_YesBtn"),
                                          LocalTranslateExtension::LocalizeInRes("GameLoader_OkBtn"));
}

}  // namespace overture
