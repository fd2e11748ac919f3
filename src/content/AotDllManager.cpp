#include "content/AotDllManager.h"

#include "core/StreamingUtil.h"
#include "engine/base/Log.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/AssetSource.h"

namespace overture {

const HotCodeSetting& AotDllManager::HotCodeSetting() {
    static std::shared_ptr<overture::HotCodeSetting> setting;
    if (!setting) setting = engine::BuiltInResources().Load<overture::HotCodeSetting>("HotCodeSetting");
    if (!setting)
        throw FileNotFoundError("[AotDllManager] HotCodeSetting is not among the built-in resources");
    return *setting;
}

Task<> AotDllManager::InitAsync() {
    if (std::exchange(started_, true)) throw InvalidOperationError("[AotDllManager] can't wait twice");
    return DownLoadAssets();
}

const Bytes& AotDllManager::GetAssetData(const std::string& dllName) const {
    const auto found = dllAssets_.find(dllName);
    if (found == dllAssets_.end()) throw KeyNotFoundError("Aot dll {} not found", dllName);
    return found->second;
}

Task<> AotDllManager::DownLoadAssets() {
    const Ref self(this);
    for (const std::string& name : HotCodeSetting().AotDllList) {
        const std::string url = GetWebRequestPath(name + ".dll");
        Log::Info("start download asset:{}", url);
        engine::WebResponse response = co_await engine::WebRequest::Get(url).Response();
        if (response.Succeeded()) {
            Log::Info("dll:{}  size:{}", name, response.body.size());
            self->dllAssets_[name] = std::move(response.body);
        } else {
            Log::Info("{}", response.ErrorText());
        }
    }
}

std::string AotDllManager::GetWebRequestPath(std::string asset) {
    if (asset.ends_with(".dll")) asset = HotCodeSetting::GetMD5(asset + ".bytes");
    const std::string path = StreamingUtil::GetPathForStreamingAsset(asset);
    return path.find("://") != std::string::npos ? path : engine::FileUrl(path);
}

}  // namespace overture
