#include "engine/packages/SceneHandle.h"

namespace overture::engine {

// Each coroutine takes its own copy of the task, since the handle may go while it waits.

Task<> SceneHandle::Completion() const {
    co_await Task(load_);
}

Task<> SceneHandle::Unload() const {
    if (const Ref<Scene> scene = co_await Task(load_)) scene->Unload();
}

}  // namespace overture::engine
