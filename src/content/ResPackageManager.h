#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/ResModeType.h"
#include "content/ResPackageDownloader.h"

namespace overture {

/// The player has chosen to leave, and the application has been asked to quit. The boot ends quietly on it.
class GameQuitError : public Error {
public:
    explicit GameQuitError(std::string message = "game quit") : Error(std::move(message)) {}
};

/// Owns the game's one resource package, and takes it from nothing to ready. Main thread only.
class ResPackageManager : public StuffObject<ResPackageManager> {
public:
    static constexpr std::string_view DefaultPackageName = "MainPackage";

    struct Param {
        std::string RemoteBundleRootPath;
        ResPackageDownloader::Param downloadParam;
    };

    /// Asks whether to wait for a network, and whether to try a failed step again. Set it before `Init`.
    static inline AskDelegate askDelegate;

    /// Throws `KeyNotFoundError` before `Init` has created it.
    static engine::Package& MainPackage();

    /// The setting "ResMode", read afresh at every use.
    static ResModeType ResMode();
    static void SetResMode(ResModeType mode);
    static ResModeType ResMode_Default();
    static void ResMode_DeleteCache();

    /// Initialises the package, brings it up to date if the mode has a server, and makes it the default.
    ///
    /// Without a network, waits for one for as long as the player wishes. A failed initialisation or download
    /// is tried again for as long as the player wishes. Leaving instead, or refusing the download, fails with
    /// `GameQuitError`, "Internet not connected" at the network question. A failed version or manifest
    /// update is final.
    static Task<> Init(Param param);

    /// One download pass. If the player refuses it, quits and fails with `GameQuitError`.
    static Task<> TryDownloadAssetsAsync(ResPackageDownloader::Param downlaodParam);

    /// Despite their names, these two have loaded when they return. Null when there is no such asset.
    static std::shared_ptr<engine::Asset> LoadAssetsAsync(std::string_view address);
    static std::shared_ptr<engine::Sprite> LoadSubAssetsAsync_Sprite(std::string_view address,
                                                                     std::string_view subAssetName);

private:
    static Task<> WaitForNetworkAsync();
    static Task<> RetryAsync(std::function<Task<>()> func, std::string tip);
    static Task<> InitDefaultPackageAsync(Param param);
    static Task<std::string> UpdateAssetVersionAsync();
    static Task<> UpdatePackageManifest(std::string packageVersion);
};

}  // namespace overture
