#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/RemoteConf.h"
#include "core/StuffObject.h"
#include "downloads/WebResDownloader.h"
#include "json/JsonData.h"

namespace overture {

/// For the game's code, to tell its places on the content server apart.
enum class RemoteLocation { Root, CustomRes, LocalizedCustomRes };

/// The content server of the environment in force: its addresses, and the handshake that asks it whether this
/// build may go on. Whatever needs the root fails as `EnvManager::GetConfigOfEnv` does.
class Remote : public StuffObject<Remote> {
public:
    enum class ConnectResult { Pass, VersionNotSupported };

    /// The environment's "remote", as it is written.
    std::string RootUrl() const;
    std::string BundleRootOfCurrentRuntimePlatform() const;

    /// As `WebResDownloader` has them, for a path below the root that has no leading "/".
    template <class T>
    Task<std::shared_ptr<T>> LoadAsync(std::string path, CacheType cacheType = CacheType::File,
                                       bool allowFail = false) const {
        co_return co_await WebResDownloader::LoadAsync<T>(UrlOf(path), cacheType, allowFail);
    }
    std::string ToStoragePath(std::string_view path) const;

    /// Asks the gate, follows it to other environments, and on "pass" reads the remote configuration.
    /// A redirect holds for the rest of the run, even if the handshake then fails. One handshake at a time.
    Task<ConnectResult> ConnectAsync();

    /// The remote configuration. Both throw `InvalidOperationError` until one has been read.
    const JsonRef& RawData() const;
    const overture::RemoteConf& RemoteConf() const;

    /// Whether any handshake has passed.
    bool isConnected = false;

    /// Slots that the game's code may fill and call for itself.
    static inline std::function<std::string()> getLanguageDelegate;
    static inline std::function<std::string()> getBaseUrlDelegate;

private:
    std::string UrlOf(std::string_view path) const;
    Task<std::string> RequestGateCommandAsync() const;
    Task<> SyncRemoteConfAsync();

    JsonRef rawData_;
    std::optional<overture::RemoteConf> remoteConf_;
};

}  // namespace overture
