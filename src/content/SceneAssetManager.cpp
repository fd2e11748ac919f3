#include "content/SceneAssetManager.h"

#include "content/ResPackageManager.h"
#include "engine/base/Strings.h"

namespace overture {

using engine::Scene;

Task<Ref<Scene>> SceneAssetManager::LoadSceneAsync(std::string sceneName) {
    const std::string key = engine::ToLower(sceneName);
    // Forgets the loads that have failed and the scenes that have been closed, by whatever means.
    std::erase_if(handleDict_, [](const auto& entry) { return entry.second->IsOver(); });

    const auto [place, isNew] = handleDict_.try_emplace(key, std::make_shared<Load>());
    const std::shared_ptr<Load> load = place->second;
    if (isNew) {
        try {
            load->handle = NativeLoadScene(std::move(sceneName), engine::SceneMode::Additive);
            co_await load->handle->Task();
            load->ended.Complete();
        } catch (...) {
            load->ended.Fail(std::current_exception());
        }
    }
    co_await load->ended.GetTask();
    co_return load->handle->Result();
}

Task<> SceneAssetManager::UnloadSceneAsync(Ref<Scene> instance) {
    if (!instance) co_return;
    const auto found = handleDict_.find(engine::ToLower(instance->Name() + std::string(Scene::kExtension)));
    if (found == handleDict_.end()) co_return;

    const std::shared_ptr<Load> load = found->second;
    // A scene from elsewhere may have the same name, and then neither this load's scene nor its failure
    // counts.
    try {
        co_await load->ended.GetTask();
    } catch (...) {
        co_return;
    }
    if (load->handle->Result() == instance) co_await load->handle->UnloadAsync();
}

SceneAssetHandle SceneAssetManager::NativeLoadScene(std::string sceneName, engine::SceneMode loadMode) {
    return SceneAssetHandle(ResPackageManager::MainPackage().LoadScene(std::move(sceneName), loadMode));
}

}  // namespace overture
