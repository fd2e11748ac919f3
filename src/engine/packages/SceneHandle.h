#pragma once

#include <utility>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

namespace overture::engine {

/// One load of a scene from a package. Copies stand for the same load. Main thread only.
class SceneHandle {
public:
    explicit SceneHandle(Task<Ref<Scene>> load) : load_(std::move(load)) {}

    /// 0 or 1: a scene opens within one frame, once its file has been read.
    float Progress() const { return load_.IsDone() ? 1 : 0; }
    /// Fails when the load has.
    Task<> Completion() const;
    /// Absent before the scene has opened and after it has closed.
    Ref<Scene> GetScene() const { return load_.IsDone() && !load_.HasFailed() ? load_.Result() : nullptr; }
    /// Closes the scene, after waiting for it to open if need be.
    Task<> Unload() const;

private:
    Task<Ref<Scene>> load_;
};

}  // namespace overture::engine
