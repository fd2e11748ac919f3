#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/SceneAssetHandle.h"
#include "core/StuffObject.h"
#include "engine/task/CompletionSource.h"

namespace overture {

/// Opens scenes of the main package beside those that are open, each address once. Main thread only, and
/// only after `ResPackageManager::Init`.
class SceneAssetManager : public StuffObject<SceneAssetManager> {
public:
    /// A request for an address that is open or opening, in any letter case, answers that same scene.
    /// A load that fails is forgotten, and so can be tried again.
    Task<Ref<engine::Scene>> LoadSceneAsync(std::string sceneName);

    /// Does nothing unless the scene is open and was loaded here under its name and extension, as in
    /// "town.scene".
    Task<> UnloadSceneAsync(Ref<engine::Scene> instance);

private:
    struct Load {
        /// Exists before the handle does, since the scene's components may ask for it while they wake.
        CompletionSource<> ended;
        std::optional<SceneAssetHandle> handle;

        bool IsOver() const { return ended.IsDone() && !(handle && handle->Result()); }
    };

    static SceneAssetHandle NativeLoadScene(std::string sceneName, engine::SceneMode loadMode);

    /// By address in lower case.
    std::map<std::string, std::shared_ptr<Load>> handleDict_;
};

}  // namespace overture
