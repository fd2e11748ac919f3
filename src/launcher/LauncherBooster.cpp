#include "launcher/LauncherBooster.h"

#include "config/GameManifestManager.h"
#include "config/Remote.h"
#include "config/RemoteMaintain.h"
#include "content/ResPackageManager.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/gfx/Screen.h"
#include "engine/task/CompletionSource.h"
#include "launcher/DeveloperModeSettings.h"
#include "launcher/LauncherBoosterSettings.h"
#include "launcher/LauncherUiManager.h"
#include "launcher/preset/PresetPage.h"

namespace overture {
namespace {

Task<> Run(const std::function<Task<>()>& hook, std::string_view name) {
    Task<> task = hook ? hook() : Task<>();
    if (!task) throw NullValueError("[LauncherBooster] {} is not set, or gave no task", name);
    return task;
}

/// False when the player has chosen to leave at one of the step's own questions. That is no failure.
Task<bool> RunUnlessQuit(std::function<Task<>()> hook, std::string_view name) {
    bool hasQuit = false;
    try {
        co_await Run(hook, name);
    } catch (const GameQuitError&) {
        hasQuit = true;
    }
    co_return !hasQuit;
}

bool UsesHotCode() {
    const std::string text = GameManifestManager::Stuff()->Get("useHotCode", "true");
    const std::optional<bool> flag = engine::TryParse<bool>(text);
    if (!flag) throw FormatError("[LauncherBooster] useHotCode is \"{}\", and not true or false", text);
    return *flag;
}

void QuitGame() {
    engine::System::Quit();
    Log::Info("游戏已退出");
}

}  // namespace

Task<> LauncherBooster::BoostAsync() {
    Screen::KeepAwake(true);
    if (DeveloperModeSettings::IsDevelopmentMode()) co_await PresetAsync();
    if (LauncherBoosterSettings::ShowSplash()) co_await Run(splashPassAsync, "splashPassAsync");

    if (page_requestShowLauncherPage) page_requestShowLauncherPage();
    co_await Run(onLoadingPageShown, "onLoadingPageShown");

    if (!co_await ConnectAsync() || !co_await CheckMaintenanceAsync()) co_return QuitGame();

    if (!co_await RunUnlessQuit(resSystem_initalize, "resSystem_initalize")) co_return QuitGame();
    if (UsesHotCode()) co_await Run(hotCode_requestLoad, "hotCode_requestLoad");
    co_await Run(scene_loadHotRootScene, "scene_loadHotRootScene");
}

Task<> LauncherBooster::PresetAsync() {
    const CompletionSource<> confirmed;
    LauncherUiManager::Stuff()->Show<PresetPage>();
    PresetPage::okHandler = [confirmed] {
        confirmed.Complete();
        LauncherUiManager::Stuff()->Remove<PresetPage>();
    };
    return confirmed.GetTask();
}

Task<bool> LauncherBooster::ConnectAsync() {
    do {
        try {
            if (!LauncherBoosterSettings::ConnectRemote()) co_return true;
            // Gate files in the field may count on such a client going on.
            if (co_await Remote::Stuff()->ConnectAsync() == Remote::ConnectResult::VersionNotSupported) {
                Log::Warning("[LauncherBooster] the gate does not support version {}; going on all the same",
                             engine::System::Version());
            }
            co_return true;
        } catch (...) {
            Log::Exception();
        }
    } while (co_await DialogAsync("", "无法连接服务器", "重试"));
    co_return false;
}

Task<bool> LauncherBooster::CheckMaintenanceAsync() {
    const bool closed = LauncherBoosterSettings::ConnectRemote() &&
                        LauncherBoosterSettings::MaintainCheck() && RemoteMaintain::Stuff()->IsMaintain();
    if (closed) co_await DialogAsync("维护中", RemoteMaintain::Stuff()->MaintainMsg(), "退出");
    co_return !closed;
}

Task<bool> LauncherBooster::DialogAsync(std::string title, std::string content, std::string okButton) {
    if (!dialog_requestShow) {
        Log::Info("[LauncherBooster] requestDialog not implement, default return false");
        co_return false;
    }
    co_return co_await dialog_requestShow({std::move(title), std::move(content), std::move(okButton)});
}

}  // namespace overture
