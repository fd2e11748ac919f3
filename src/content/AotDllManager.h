#pragma once

#include <map>
#include <string>

#include "content/HotCodeSetting.h"
#include "core/StuffObject.h"
#include "engine/task/Task.h"

namespace overture {

/// Fetches the enciphered metadata files of the older hot-script path from the streaming assets.
/// Main thread only.
class AotDllManager : public StuffObject<AotDllManager> {
public:
    /// Throws `FileNotFoundError` when the game has no such resource.
    static const overture::HotCodeSetting& HotCodeSetting();

    /// Completes when every listed file has been tried; one that cannot be fetched is only logged.
    /// A second call throws `InvalidOperationError`.
    Task<> InitAsync();

    /// By the name in the list. Throws `KeyNotFoundError` for a file that was not fetched.
    const Bytes& GetAssetData(const std::string& dllName) const;

private:
    Task<> DownLoadAssets();
    static std::string GetWebRequestPath(std::string asset);

    std::map<std::string, Bytes> dllAssets_;
    bool started_ = false;
};

}  // namespace overture
