#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace overture::engine {

class AssetSource;

enum class SceneMode {
    Replace,   ///< Unloads every other scene, but for the nodes that are kept across scenes.
    Additive,  ///< Opens beside them.
};

/// An open scene, which owns its nodes, and as static members the list of all open scenes. Main thread only.
class Scene final : public Object {
public:
    static constexpr std::string_view kExtension = ".scene";

    /// Opens a scene file, named with or without its extension. Its components wake before this returns.
    /// A missing or faulty file throws, and leaves the open scenes as they were.
    static Ref<Scene> Load(AssetSource& source, std::string_view path, SceneMode mode);
    /// Destroys the scene and its nodes at once.
    void Unload();

    /// The file's name without folder and extension.
    const std::string& Name() const { return name_; }
    std::vector<Ref<Node>> TopNodes() const { return holder_->Children(); }

    /// Where new nodes go: the oldest open scene, or an empty one made for the purpose.
    static Ref<Scene> Main();
    /// In the order of opening, and last the scene of the nodes that are kept across scenes.
    static std::vector<Ref<Scene>> All();

    /// The first active node of that name, at any depth of any open scene.
    static Ref<Node> FindNode(std::string_view name);

    /// The first T in any open scene.
    template <class T>
    static Ref<T> FindComponent(Among among = Among::Active) {
        for (const Ref<Scene>& scene : All()) {
            if (Ref<T> found = scene->holder_->GetBelow<T>(among)) return found;
        }
        return {};
    }

    /// Unloads every scene, and last the nodes that were kept across scenes.
    static void UnloadAll();

private:
    friend class Node;

    explicit Scene(std::string name);
    static Scene& Wake(Scene& scene);
    static Scene& Lasting();

    std::string name_;
    std::unique_ptr<Node> holder_;
};

}  // namespace overture::engine
