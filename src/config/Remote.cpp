/*
 * Builds addresses below the current environment's root and runs the handshake with the content
 * server. `ConnectAsync` reads the gate file, changes the environment for each redirect, and
 * fetches the remote configuration once the gate says "pass". The root is looked up afresh for
 * each address, which is how a redirect moves the next request to another server.
 */
#include "config/Remote.h"

#include "config/EnvManager.h"
#include "config/RemoteGateFile.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "json/JsonMapper.h"
#include "native/PlatformUtil.h"

namespace overture {
namespace {

/// Gates that point at each other would otherwise hold the boot for ever.
constexpr int kMaxRedirects = 16;

// "go beta" splits into "go" and "beta", and "beta" becomes the override. A lone "go" has no
// target and throws; words after the second are ignored.
void FollowRedirect(std::string_view command) {
    const auto words = engine::Split(command, " ");
    if (words.size() < 2) throw Error("[GateManager] gate commond error");
    EnvManager::Stuff()->overrideEnv = words[1];
    Log::Info("[Remote] redirected to {}", words[1]);
}

// Serves both the JSON reference and the optional, which test false until they are filled.
void RequireFetched(const auto& configuration) {
    if (!configuration) {
        throw InvalidOperationError("conf not inited, call RemoteConfManager#SyncRemoteConfAsync() first");
    }
}

}  // namespace

std::string Remote::RootUrl() const {
    return EnvManager::Stuff()->GetConfigOfEnv("remote");
}

std::string Remote::BundleRootOfCurrentRuntimePlatform() const {
    return UrlOf("Bundles/" + PlatformUtil::RuntimePlatformName());
}

std::string Remote::ToStoragePath(std::string_view path) const {
    return WebResDownloader::ToStoragePath(UrlOf(path));
}

std::string Remote::UrlOf(std::string_view path) const {
    return fmt::format("{}/{}", RootUrl(), path);
}

Task<Remote::ConnectResult> Remote::ConnectAsync() {
    // Lives in the coroutine's frame, so the object stays referenced across the waits below.
    const Ref self(this);
    std::string command = co_await RequestGateCommandAsync();
    for (int redirects = 0; command.starts_with("go"); ++redirects) {
        // Sixteen redirects are followed; a seventeenth "go" throws.
        if (redirects == kMaxRedirects) throw Error("[GateManager] more than {} redirects", kMaxRedirects);
        FollowRedirect(command);
        command = co_await self->RequestGateCommandAsync();
    }
    // The gate file gives an empty command when no rule matches, and that is a result, not an
    // error.
    if (command.empty()) co_return ConnectResult::VersionNotSupported;
    if (command != "pass") throw Error("[GateManager] unknown command: {}", command);

    co_await self->SyncRemoteConfAsync();
    // Set only after the configuration is in, because `RemoteMaintain` takes this flag as leave to
    // call `RawData`, which would otherwise throw.
    self->isConnected = true;
    co_return ConnectResult::Pass;
}

Task<std::string> Remote::RequestGateCommandAsync() const {
    const auto text = co_await LoadAsync<std::string>("gate.txt", CacheType::None);
    Log::Info("[GateManager]:{}", *text);
    co_return RemoteGateFile(*text).GetCommand(engine::System::Version());
}

Task<> Remote::SyncRemoteConfAsync() {
    const Ref self(this);
    const auto downloaded = co_await LoadAsync<std::string>("RemoteConfig.json", CacheType::None);
    // Saved by an editor that begins UTF-8 with a byte-order mark, the file would never parse.
    const std::string_view text = engine::WithoutByteOrderMark(*downloaded);
    Log::Info("[Remote] remoteconf: {}", text);
    const JsonRef tree = JsonMapper::Instance().ToObject(text);
    // An array must fail here, where the player can retry, and not at the first look-up of a member.
    tree->EnsureDictionary();
    // Until this line nothing is stored, so a text that fails to parse leaves an earlier
    // configuration in place.
    self->rawData_ = tree;
    // The same text is read again into typed fields. The struct's name is qualified because the
    // member function `RemoteConf` hides it here.
    self->remoteConf_ = JsonMapper::Instance().ToObject<std::optional<overture::RemoteConf>>(text);
}

const JsonRef& Remote::RawData() const {
    RequireFetched(rawData_);
    return rawData_;
}

const RemoteConf& Remote::RemoteConf() const {
    RequireFetched(remoteConf_);
    return *remoteConf_;
}

}  // namespace overture
