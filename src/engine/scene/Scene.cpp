#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/scene/AssetSource.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/NodeReader.h"

namespace overture::engine {
namespace {

std::vector<std::unique_ptr<Scene>> openScenes;
std::unique_ptr<Scene> lastingScene;

Ref<Node> FindActive(Node& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        Node& child = parent.Child(i);
        if (!child.IsActiveInScene()) continue;
        if (child.Name() == name) return child;
        if (Ref<Node> found = FindActive(child, name)) return found;
    }
    return {};
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), holder_(Node::CreateHolder(this)) {}

Ref<Scene> Scene::Load(AssetSource& source, std::string_view path, SceneMode mode) {
    const std::string extension(kExtension);
    const std::optional<AssetFile> file = source.Open(path, {&extension, 1});
    if (!file) throw FileNotFoundError("there is no scene {}", path);

    std::unique_ptr<Scene> scene(new Scene(Path(file->path).stem()));
    ReadSceneNodes(*file, *scene->holder_);
    if (mode == SceneMode::Additive) return Wake(*openScenes.emplace_back(std::move(scene)));

    // It is the main scene before the others go, so it gets any node that they make on their way out.
    const std::vector<Ref<Scene>> others = All();
    Scene& main = **openScenes.insert(openScenes.begin(), std::move(scene));
    for (const Ref<Scene>& other : others) {
        if (other && other != lastingScene.get()) other->Unload();
    }
    return Wake(main);
}

Scene& Scene::Wake(Scene& scene) {
    scene.holder_->SetActive(true);
    return scene;
}

void Scene::Unload() {
    // Off the list first, so that a node made while the others are destroyed does not end up in here.
    const auto listed = std::ranges::find(openScenes, this, &std::unique_ptr<Scene>::get);
    if (listed != openScenes.end()) {
        Lifecycle::Bury(std::move(*listed));
        openScenes.erase(listed);
    } else if (this == lastingScene.get()) {
        Lifecycle::Bury(std::move(lastingScene));
    }
    holder_->DestroyNow();
    Expire();
}

Ref<Scene> Scene::Main() {
    if (openScenes.empty()) Wake(*openScenes.emplace_back(new Scene("Untitled")));
    return *openScenes.front();
}

Scene& Scene::Lasting() {
    if (!lastingScene) lastingScene.reset(new Scene("Lasting"));
    return Wake(*lastingScene);
}

std::vector<Ref<Scene>> Scene::All() {
    std::vector<Ref<Scene>> all(openScenes.size());
    std::ranges::transform(openScenes, all.begin(), &std::unique_ptr<Scene>::get);
    if (lastingScene) all.emplace_back(*lastingScene);
    return all;
}

Ref<Node> Scene::FindNode(std::string_view name) {
    for (const Ref<Scene>& scene : All()) {
        if (Ref<Node> found = FindActive(*scene->holder_, name)) return found;
    }
    return {};
}

void Scene::UnloadAll() {
    // A component that is being destroyed may call on a manager, and so bring that back for another round.
    constexpr int kMostRounds = 8;
    for (int round = 0; round < kMostRounds; ++round) {
        for (const Ref<Scene>& scene : All()) {
            if (scene) scene->Unload();
        }
    }
}

}  // namespace overture::engine
