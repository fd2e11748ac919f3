#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace overture::engine {

class LayoutRect;
class Scene;

/// Which nodes a search looks at.
enum class Among { Active, All };

/// A named place in a scene's tree. It owns its components and its children. Main thread only.
///
/// Memory is freed only between frames, so a node may be destroyed from anywhere, its own callbacks included.
class Node final : public Object {
public:
    ~Node() override;

    /// An active node under `parent`, or without one at the top of the main scene.
    static Ref<Node> Create(std::string name, Ref<Node> parent = {});

    /// Copies this node with all below it, under the same name and with the same local placement. Where a
    /// field refers to a part of the original, the copy's field refers to that part of the copy. The copy's
    /// components wake before this returns, if it is active.
    Ref<Node> Copy(Ref<Node> parent = {}) const;

    /// Destroys the node and all below it at the end of the frame; at once when no game is playing.
    void Destroy();
    void DestroyNow();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// From 0 to 31; see `Layers`.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    /// The node's own flag.
    bool IsActive() const { return active_; }
    void SetActive(bool active);
    /// Whether it is in a scene, and it and all above it are active.
    bool IsActiveInScene() const { return activeInScene_; }

    /// Absent for a part of a template.
    Ref<Scene> GetScene() const;
    /// Moves the node's whole tree into the scene that no load replaces.
    void KeepAcrossScenes();

    // The tree

    /// Absent at the top of a scene or a template.
    Ref<Node> Parent() const;
    /// Makes this the last child, keeping its local placement. Without a parent it goes to the top of its
    /// scene. Throws `InvalidOperationError` for a parent below this node.
    void SetParent(Ref<Node> parent);
    /// Whether this is `ancestor` or lies below it.
    bool IsWithin(const Node& ancestor) const;

    std::size_t ChildCount() const { return children_.size(); }
    /// Throws `OutOfRangeError`.
    Node& Child(std::size_t index) const;
    /// A snapshot, safe to walk while the tree changes.
    std::vector<Ref<Node>> Children() const;
    std::size_t SiblingIndex() const;

    /// Steps down by names joined with "/", to the first child of each name, active or not.
    /// The empty path gives this node.
    Ref<Node> Find(std::string_view path) const;
    /// The names from the topmost node down to this one, joined with "/".
    std::string FullPath() const;

    // Components

    /// The component wakes before this returns, if the node is active in a scene.
    template <std::derived_from<Component> T>
    Ref<T> Add() {
        return static_cast<T&>(Attach(std::make_unique<T>(), TypeOf<T>()));
    }
    /// Throws `ArgumentError` unless the type is a component that can be made without arguments.
    Ref<Component> Add(const Type& type);

    /// The first component that is a T.
    template <class T>
    Ref<T> Get() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return {};
    }

    /// The first T on this node or below it, depth first. `Among::Active` passes over inactive descendants.
    template <class T>
    Ref<T> GetBelow(Among among = Among::Active) const {
        Ref<T> found = Get<T>();
        for (auto child = children_.begin(); !found && child != children_.end(); ++child) {
            if (among == Among::All || (*child)->active_) found = (*child)->GetBelow<T>(among);
        }
        return found;
    }

    /// The nearest T on this node or above it.
    template <class T>
    Ref<T> GetAbove() const {
        Ref<T> found = Get<T>();
        return found || !parent_ ? found : parent_->GetAbove<T>();
    }

    /// Valid until a component is added or removed.
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

    /// The node's layout rectangle, or null. Faster than `Get<LayoutRect>()`.
    LayoutRect* Layout() const { return layout_; }

    // Placement

    /// Relative to the parent. With a layout rectangle, x and y follow from its anchors.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return rotation_; }
    void SetLocalRotation(Quat rotation) { rotation_ = rotation; }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 scale) { scale_ = scale; }

    Mat4 LocalToParent() const;
    Mat4 LocalToWorld() const;
    /// Where a scale of zero has flattened the node, every point maps to its origin.
    Mat4 WorldToLocal() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);

private:
    friend class Component;
    friend class NodeCopier;
    friend class Scene;
    friend class Template;

    explicit Node(std::string name);

    /// A node that holds the topmost nodes of a scene, or with no scene those of a template.
    static std::unique_ptr<Node> CreateHolder(Scene* scene);
    const Node& Holder() const;

    Component& Attach(std::unique_ptr<Component> component, const Type& type);
    void Detach(Component& component);
    Node& Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> LeaveParent();
    void MoveUnder(Node& parent);

    void RefreshActivity();
    void SpreadActivity(std::vector<Component*>& affected);
    void AnnounceDestruction();
    void ExpireTree();

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // Set in a scene's holder only.
    LayoutRect* layout_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 position_{0};
    Quat rotation_{1, 0, 0, 0};
    Vec3 scale_{1};
    int layer_ = 0;
    bool active_ = true;
    bool activeInScene_ = false;
    bool dying_ = false;
};

}  // namespace overture::engine

namespace overture {
using engine::Node;
}
