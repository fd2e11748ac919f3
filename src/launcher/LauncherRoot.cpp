#include "launcher/LauncherRoot.h"

#include "config/Remote.h"
#include "content/HotCodeDriver.h"
#include "content/ResPackageManager.h"
#include "content/SceneAssetManager.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/gfx/Screen.h"
#include "engine/task/Clock.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "launcher/GameCacheClearManager.h"
#include "launcher/LauncherDialogUtil.h"
#include "launcher/LauncherExceptionPage.h"
#include "launcher/LauncherSplashPage.h"
#include "launcher/LauncherUiManager.h"
#include "localization/LocalConfigManager.h"
#include "localization/LocalTranslateExtension.h"

namespace overture {
namespace {

using namespace std::chrono_literals;
using Job = LauncherLoadingPage::Job;

constexpr float kDownloadPoints = 30;
constexpr std::size_t kLongestDetail = 10000;

/// The hooks are static and may outlive the root. Called after that, the function throws.
template <class Method>
auto Bind(Ref<LauncherRoot> root, Method method) {
    return [root, method](const auto&... arguments) { return ((*root).*method)(arguments...); };
}

void ShowException(const std::exception_ptr& failure) {
    const Ref page = LauncherUiManager::Stuff()->Show<LauncherExceptionPage>();
    const std::string text = engine::FailureReport::Of(failure).FullText();
    page->SetDetail(engine::Utf16Prefix(text, kLongestDetail));
    page->ScrollRect()->SetVerticalPosition(1);
}

/// Holds no pointer to the root, which the game may destroy while the launcher fades.
Task<> HideLauncherAsync(Ref<LauncherLoadingPage> page, Ref<LoadingMusic> music) {
    if (music) music->Over = true;
    page->PlayHideAnimation();
    co_await engine::Clock::Delay(1000ms);

    if (music) music->GetNode().Destroy();
    LauncherUiManager::Stuff()->GetNode().SetActive(false);
    page->RemoveAllJob();
}

}  // namespace

void LauncherRoot::Describe(TypeBuilder<LauncherRoot>& type) {
    type.Base<Component>();
    type.Field("loadingMusic", &LauncherRoot::loadingMusic_).Private();
    type.Field("loadingPage", &LauncherRoot::loadingPage);
}

void LauncherRoot::OnCreate() {
    Instance = this;
    // The game may replace the boot scene before it hands over, and has only `Instance` to do that with.
    GetNode().KeepAcrossScenes();
    Screen::Clear({0, 0, 0, 1});
    Input::SetMultiTouch(false);
    Screen::KeepAwake(true);
}

void LauncherRoot::OnStart() {
    TryInitGameInBackground();
}

void LauncherRoot::TryInitGameInBackground() {
    TryInitGameAsync().Forget();
}

void LauncherRoot::HideBaseCanvasInBackground() {
    HideLauncherAsync(loadingPage, loadingMusic_).Forget();
}

Task<> LauncherRoot::TryInitGameAsync() {
    try {
        LocalConfigManager::Stuff()->Init();
        InstallHooks();
        co_await LauncherBooster::Stuff()->BoostAsync();
    } catch (...) {
        // Guarded, so that a fault of the page itself cannot hide the failure that it was to show.
        Log::Guard([failure = std::current_exception()] { ShowException(failure); });
        throw;
    }
}

void LauncherRoot::InstallHooks() {
    LauncherBooster::dialog_requestShow = ShowDialog;
    LauncherBooster::splashPassAsync = SplashPassAsync;
    LauncherBooster::page_requestShowLauncherPage = Bind(this, &LauncherRoot::ShowLoadingPage);
    LauncherBooster::onLoadingPageShown = Bind(this, &LauncherRoot::OnLoadingPageShown);
    LauncherBooster::resSystem_initalize = Bind(this, &LauncherRoot::InitalizeResSystem);
    LauncherBooster::hotCode_requestLoad = LoadHotCode;
    LauncherBooster::scene_loadHotRootScene = LoadHotScene;
}

Task<bool> LauncherRoot::ShowDialog(LauncherBooster::DialogParam param) {
    return LauncherDialogUtil::AskAsync(std::move(param.contnet), std::move(param.okButton), std::nullopt);
}

Task<> LauncherRoot::SplashPassAsync() {
    Ref page = LauncherUiManager::Stuff()->Show<LauncherSplashPage>();
    co_await page->WaitShow();
    LauncherUiManager::Stuff()->Remove<LauncherSplashPage>();
}

void LauncherRoot::ShowLoadingPage() {
    loadingPage = LauncherUiManager::Stuff()->Show<LauncherLoadingPage>();
}

Task<> LauncherRoot::OnLoadingPageShown() {
    loadingMusic_->Play();
    AddFinishedJob(LocalTranslateExtension::LocalizeInRes("LoadRemoteLuncherManifest"), 1);
    AddFinishedJob(LocalTranslateExtension::LocalizeInRes("LoadRemoteConfig"), 1);
    co_await GameCacheClearManager::TryClearCacheAsync();
}

Task<> LauncherRoot::InitalizeResSystem() {
    const Ref self(this);
    AddFinishedJob(LocalTranslateExtension::LocalizeInRes("Addr_Init"), 1);

    ResPackageManager::Param param;
    param.RemoteBundleRootPath = Remote::Stuff()->BundleRootOfCurrentRuntimePlatform();
    ResPackageManager::askDelegate = OnAsk;
    param.downloadParam.askDelegate = OnAsk;
    param.downloadParam.onNotNeedDownlaod = Bind(self, &LauncherRoot::OnNotNeedDownlaod);
    param.downloadParam.onWillStartDownlaod = Bind(self, &LauncherRoot::OnWillStartDownlaod);
    param.downloadParam.onDownlaodCompleted = Bind(self, &LauncherRoot::OnDownlaodCompleted);
    co_await ResPackageManager::Init(std::move(param));

    const ResModeType mode = ResPackageManager::ResMode();
    if (mode == ResModeType::AssetDatabase || mode == ResModeType::Embeded) self->SkipDownloadProgress();
}

Task<> LauncherRoot::LoadHotCode() {
    if (!engine::System::IsEditor()) co_await HotCodeDriver::LoadAsync();
}

Task<> LauncherRoot::LoadHotScene() {
    co_await SceneAssetManager::Stuff()->LoadSceneAsync(fmt::format("hotroot{}", engine::Scene::kExtension));
}

Task<bool> LauncherRoot::OnAsk(std::string content, std::optional<std::string> yesText,
                               std::optional<std::string> noText) {
    return LauncherDialogUtil::AskAsync(std::move(content), std::move(yesText), std::move(noText));
}

void LauncherRoot::OnNotNeedDownlaod() {
    Log::Info("launcher : not need download");
    SkipDownloadProgress();
}

void LauncherRoot::OnWillStartDownlaod(const ResPackageDownloader::DownloadInfo&) {
    // A pass that is tried again takes the failed one's place, or its points would count twice.
    loadingPage->RemoveJob(downloadJob_);
    downloadJob_ = std::make_shared<Job>();
    downloadJob_->onUpdate = [self = Ref(this)] {
        if (self) self->ShowDownloadProgress();
    };
    loadingPage->AddJob(downloadJob_);
    loadingPage->DownloadProgressText->GetNode().SetActive(true);
}

void LauncherRoot::OnDownlaodCompleted() {
    loadingPage->DownloadProgressText->GetNode().SetActive(false);
}

void LauncherRoot::ShowDownloadProgress() {
    const ResPackageDownloader::DownloadInfo& info = ResPackageDownloader::Stuff()->Info;
    const auto megabytes = [](std::int64_t bytes) {
        return ResPackageDownloader::BytesToM(bytes, false, true);
    };
    const auto current = static_cast<float>(info.CurrentDownloadSizeBytes);
    const auto total = static_cast<float>(info.TotalDownloadSizeBytes);

    downloadJob_->descrption = fmt::format("{}/{}", megabytes(info.CurrentDownloadSizeBytes),
                                           megabytes(info.TotalDownloadSizeBytes));
    // Nothing to fetch counts as done; a share of nothing would be no number and empty the whole bar.
    downloadJob_->currentValue = total > 0 ? kDownloadPoints * (current / total) : kDownloadPoints;
    loadingPage->DownloadProgressText->SetContent(
        fmt::format("{} ({} m/s)", downloadJob_->descrption, megabytes(info.speedBytePerSec)));
}

void LauncherRoot::SkipDownloadProgress() {
    loadingPage->RemoveJob(downloadJob_);
    AddFinishedJob("", kDownloadPoints);
    loadingPage->DownloadProgressText->SetContent("");
}

void LauncherRoot::AddFinishedJob(std::string description, float value) {
    loadingPage->AddJob(
        std::make_shared<Job>(Job{.descrption = std::move(description), .currentValue = value}));
}

}  // namespace overture
