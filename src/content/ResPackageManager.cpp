#include "content/ResPackageManager.h"

#include <chrono>

#include "content/GameQueryServices.h"
#include "content/RemoteServices.h"
#include "core/PrefsUtil.h"
#include "core/StoreKeys.h"
#include "engine/base/Log.h"
#include "engine/packages/PackageBuilder.h"
#include "engine/packages/Packages.h"
#include "engine/system/KeyValueStore.h"
#include "localization/LocalTranslateExtension.h"

namespace overture {
namespace {

using namespace std::chrono_literals;
using engine::Clock, engine::Package, engine::Packages, engine::System;

constexpr std::string_view kResModeKey = StoreKeys::kResMode.name;
constexpr auto kNetworkTestInterval = 500ms;
constexpr auto kServerTimeout = 60s;

std::string Text(std::string_view key) {
    return LocalTranslateExtension::LocalizeInRes(key);
}

[[noreturn]] void QuitGame(std::string reason = "game quit") {
    System::Quit();
    throw GameQuitError(std::move(reason));
}

Task<> InitPackageWithAssetDatabaseMode(Package& package) {
    const double start = Clock::RealNow();
    const Path manifest = engine::SimulateBuild(package.Name());
    Log::Info("SimulateBuild {}ms", static_cast<std::int64_t>((Clock::RealNow() - start) * 1000));
    return package.Initialize(engine::SimulationMode{manifest});
}

Task<> InitPackageWithRemoteMode(Package& package, const std::string& root) {
    return package.Initialize(engine::HostMode{.builtIn = std::make_shared<GameQueryServices>(),
                                               .remote = std::make_shared<RemoteServices>(root, root)});
}

Task<> InitPackageWithEmbededMode(Package& package) {
    return package.Initialize(engine::OfflineMode{});
}

}  // namespace

Package& ResPackageManager::MainPackage() {
    return Packages::Get(DefaultPackageName);
}

ResModeType ResPackageManager::ResMode() {
    return PrefsUtil::GetEnum(kResModeKey, ResMode_Default());
}

void ResPackageManager::SetResMode(ResModeType mode) {
    PrefsUtil::SetEnum(kResModeKey, mode);
}

ResModeType ResPackageManager::ResMode_Default() {
    return System::IsEditor() ? ResModeType::AssetDatabase : ResModeType::Embeded;
}

void ResPackageManager::ResMode_DeleteCache() {
    engine::KeyValueStore::Remove(kResModeKey);
}

Task<> ResPackageManager::Init(Param param) {
    if (ResMode() == ResModeType::Remote) co_await WaitForNetworkAsync();

    Packages::Initialize();
    co_await RetryAsync([&] { return InitDefaultPackageAsync(param); }, Text("LoadingPage_AddrInitFail"));

    const ResModeType mode = ResMode();
    if (mode == ResModeType::Remote || mode == ResModeType::AssetDatabaseWithSimulateDownload) {
        co_await UpdatePackageManifest(co_await UpdateAssetVersionAsync());
        co_await RetryAsync([&] { return TryDownloadAssetsAsync(param.downloadParam); },
                            Text("LoadingPage_FailToDownloadContent"));
    }
    Packages::SetDefault(MainPackage());
}

Task<> ResPackageManager::TryDownloadAssetsAsync(ResPackageDownloader::Param downlaodParam) {
    const bool useSimulate = ResMode() == ResModeType::AssetDatabaseWithSimulateDownload;
    const auto result = co_await ResPackageDownloader::Stuff()->DownlaodPassAsync(
        MainPackage(), std::move(downlaodParam), useSimulate);
    if (result == ResPackageDownloader::Result::UserChooseNotDownlaod) QuitGame();
}

std::shared_ptr<engine::Asset> ResPackageManager::LoadAssetsAsync(std::string_view address) {
    return MainPackage().LoadAsset(address);
}

std::shared_ptr<engine::Sprite> ResPackageManager::LoadSubAssetsAsync_Sprite(std::string_view address,
                                                                             std::string_view subAssetName) {
    return MainPackage().LoadSprite(address, subAssetName);
}

Task<> ResPackageManager::WaitForNetworkAsync() {
    while (System::GetReachability() == engine::Reachability::None) {
        if (!co_await AskThrough(askDelegate, Text("LoadingPage_ConnectError")))
            QuitGame("Internet not connected");
        co_await Clock::Delay(kNetworkTestInterval);
    }
}

Task<> ResPackageManager::RetryAsync(std::function<Task<>()> func, std::string tip) {
    while (true) {
        try {
            co_await func();
            co_return;
        } catch (const GameQuitError&) {
            throw;
        } catch (...) {
            Log::Error("{}", engine::FailureReport::Of(std::current_exception()).FullText());
        }
        if (tip.empty()) tip = Text("LoadingPage_ConnectError");
        if (!co_await AskThrough(askDelegate, tip, Text("LoadingPage_TryAgain"),
                                 Text("LoadingPage_QuitGame"))) {
            QuitGame();
        }
    }
}

Task<> ResPackageManager::InitDefaultPackageAsync(Param param) {
    Package& package =
        Packages::Find(DefaultPackageName) ? MainPackage() : Packages::Create(DefaultPackageName);
    const ResModeType mode = ResMode();
    switch (mode) {
        case ResModeType::AssetDatabase:
        case ResModeType::AssetDatabaseWithSimulateDownload: return InitPackageWithAssetDatabaseMode(package);
        case ResModeType::Remote: return InitPackageWithRemoteMode(package, param.RemoteBundleRootPath);
        case ResModeType::Embeded: return InitPackageWithEmbededMode(package);
    }
    throw Error("not support ResModeType: {}", static_cast<std::int32_t>(mode));
}

Task<std::string> ResPackageManager::UpdateAssetVersionAsync() {
    std::string version = co_await MainPackage().RequestVersion(/*appendTimestamp=*/true, kServerTimeout);
    Log::Info("Updated package Version : {}", version);
    co_return version;
}

Task<> ResPackageManager::UpdatePackageManifest(std::string packageVersion) {
    return MainPackage().UpdateManifest(std::move(packageVersion), /*saveVersion=*/true, kServerTimeout);
}

}  // namespace overture
