#pragma once

#include <utility>

#include "engine/packages/SceneHandle.h"

namespace overture {

/// One load of a scene from the main package. Copies stand for the same load. Main thread only.
class SceneAssetHandle {
public:
    explicit SceneAssetHandle(engine::SceneHandle handle) : handlePkg_(std::move(handle)) {}

    float PercentComplete() const { return handlePkg_.Progress(); }
    /// Completes when the load has ended, and fails if that has.
    engine::Task<> Task() const { return handlePkg_.Completion(); }
    /// Absent unless the scene is open.
    Ref<engine::Scene> Result() const { return handlePkg_.GetScene(); }
    engine::Task<> UnloadAsync() const { return handlePkg_.Unload(); }

private:
    engine::SceneHandle handlePkg_;
};

}  // namespace overture
