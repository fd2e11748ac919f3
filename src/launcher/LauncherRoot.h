#pragma once

#include <optional>
#include <string>

#include "content/ResPackageDownloader.h"
#include "engine/scene/Node.h"
#include "launcher/LauncherBooster.h"
#include "launcher/LauncherLoadingPage.h"
#include "launcher/LoadingMusic.h"

namespace overture {

/// The boot scene's component that sets everything going, and the place where the later-loaded code takes
/// over. Its node outlives that scene. Main thread only.
///
/// The launcher's own jobs fill 33 of the loading page's 38 points. The game adds jobs for the rest, and
/// calls `HideBaseCanvasInBackground` when its first screen is ready.
class LauncherRoot : public Component {
public:
    static void Describe(TypeBuilder<LauncherRoot>& type);

    static inline Ref<LauncherRoot> Instance;

    /// Absent until the boot has shown it.
    Ref<LauncherLoadingPage> loadingPage;

    /// Runs the boot. Its failure is shown on the exception page, and logged.
    void TryInitGameInBackground();

    /// The hand-over: fades the page and the music out, and a second later switches the launcher's canvas
    /// off.
    void HideBaseCanvasInBackground();

private:
    void OnCreate() override;
    void OnStart() override;

    Task<> TryInitGameAsync();
    void InstallHooks();

    static Task<bool> ShowDialog(LauncherBooster::DialogParam param);
    static Task<> SplashPassAsync();
    void ShowLoadingPage();
    Task<> OnLoadingPageShown();
    Task<> InitalizeResSystem();
    static Task<> LoadHotCode();
    static Task<> LoadHotScene();

    static Task<bool> OnAsk(std::string content, std::optional<std::string> yesText,
                            std::optional<std::string> noText);
    void OnNotNeedDownlaod();
    void OnWillStartDownlaod(const ResPackageDownloader::DownloadInfo& info);
    void OnDownlaodCompleted();
    void ShowDownloadProgress();
    void SkipDownloadProgress();
    void AddFinishedJob(std::string description, float value);

    Ref<LoadingMusic> loadingMusic_;
    std::shared_ptr<LauncherLoadingPage::Job> downloadJob_;
};

}  // namespace overture
