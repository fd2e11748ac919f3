/*
 * Keeps the tree of nodes: ownership, activity, destruction and placement. Topmost nodes hang
 * under a nameless holder, which has no parent of its own and knows the scene, so a walk upwards
 * ends there. Switching a node on or off, moving it and destroying it all go through
 * RefreshActivity, which first updates the tree and then tells the components. What is destroyed
 * is marked as expired and handed to Lifecycle, which frees it later.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/scene/Layers.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace overture::engine {
namespace {

template <class Owners, class T>
auto FindOwner(Owners& owners, const T* owned) {
    return std::ranges::find(owners, owned, &std::unique_ptr<T>::get);
}

// The owner must be in the list, since the search result is used unchecked. Erasing keeps the
// order of the others.
template <class T>
std::unique_ptr<T> Extract(std::vector<std::unique_ptr<T>>& owners, const T* owned) {
    const auto owner = FindOwner(owners, owned);
    std::unique_ptr<T> extracted = std::move(*owner);
    owners.erase(owner);
    return extracted;
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

Ref<Node> Node::Create(std::string name, Ref<Node> parent) {
    Node& above = parent ? *parent : *Scene::Main()->holder_;
    Node& node = above.Adopt(std::unique_ptr<Node>(new Node(std::move(name))));
    // Set directly, without RefreshActivity: a new node has its own flag set and no components to
    // tell.
    node.activeInScene_ = above.activeInScene_;
    return node;
}

// Starts inactive, so what is built below sleeps until the holder is activated or the nodes move
// elsewhere. Without a scene, activating it wakes nothing either.
std::unique_ptr<Node> Node::CreateHolder(Scene* scene) {
    std::unique_ptr<Node> holder(new Node(""));
    holder->scene_ = scene;
    holder->active_ = false;
    return holder;
}

const Node& Node::Holder() const {
    return parent_ ? parent_->Holder() : *this;
}

void Node::Destroy() {
    Lifecycle::DestroyLater(this);
}

// The order matters: the tree becomes inactive while it is still in place, then hears of its
// destruction, then expires, and only then leaves its parent. A node that is already dying, by
// itself or through an ancestor, returns at once. One without a parent is left to its owner.
void Node::DestroyNow() {
    if (std::exchange(dying_, true)) return;
    RefreshActivity();
    AnnounceDestruction();
    ExpireTree();
    if (parent_) Lifecycle::Bury(LeaveParent());
}

// Walks snapshots, since a callback may add, remove or move parts. A component detached meanwhile
// is only buried, so its pointer still holds; a child that has expired or moved away is passed
// over.
void Node::AnnounceDestruction() {
    dying_ = true;
    std::vector<Component*> components(components_.size());
    std::ranges::transform(components_, components.begin(), &std::unique_ptr<Component>::get);
    for (Component* component : components) component->AnnounceDestruction();
    for (const Ref<Node>& child : Children()) {
        if (child && child->parent_ == this) child->AnnounceDestruction();
    }
}

// Runs after the announcements, so that their callbacks still find the tree unexpired. The flag is
// set again for nodes created below in the meantime, which no announcement reached.
void Node::ExpireTree() {
    dying_ = true;
    Expire();
    for (const auto& component : components_) component->Expire();
    for (const auto& child : children_) child->ExpireTree();
}

void Node::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) throw OutOfRangeError("there is no layer {}", layer);
    layer_ = layer;
}

void Node::SetActive(bool active) {
    if (std::exchange(active_, active) != active) RefreshActivity();
}

void Node::RefreshActivity() {
    // Kept for its memory. A callback that gets here again works behind the end, and cuts back to it.
    static auto& affected = *new std::vector<Component*>;
    const std::size_t first = affected.size();
    // The whole tree changes before the first callback, so that none sees it half done.
    SpreadActivity(affected);
    // The vector is indexed afresh each time, because a nested call may reallocate it.
    for (std::size_t i = first; i < affected.size(); ++i) affected[i]->Refresh();
    affected.resize(first);
}

void Node::SpreadActivity(std::vector<Component*>& affected) {
    // A holder needs a scene where other nodes need an active parent. If the result is unchanged
    // the walk stops, as the nodes below depend on it and on their own flags. Switching off a node
    // under an inactive parent, for example, leaves false at false and tells no component.
    const bool activeInScene = active_ && !dying_ && (parent_ ? parent_->activeInScene_ : scene_ != nullptr);
    if (std::exchange(activeInScene_, activeInScene) == activeInScene) return;
    for (const auto& component : components_) affected.push_back(component.get());
    for (const auto& child : children_) child->SpreadActivity(affected);
}

Ref<Scene> Node::GetScene() const {
    return Holder().scene_;
}

// Climbs to the topmost node first, so that the whole tree moves. Part of a template has no scene
// and stays where it is.
void Node::KeepAcrossScenes() {
    if (const Ref<Node> parent = Parent()) return parent->KeepAcrossScenes();
    if (GetScene()) MoveUnder(*Scene::Lasting().holder_);
}

// Hides the holder: a parent that has no parent itself is reported as none.
Ref<Node> Node::Parent() const {
    return parent_ && parent_->parent_ ? parent_ : nullptr;
}

void Node::SetParent(Ref<Node> parent) {
    // Without this check the node would end up owning itself through its descendants.
    if (parent && parent->IsWithin(*this)) {
        throw InvalidOperationError("{} cannot become a child of {}", FullPath(), parent->FullPath());
    }
    MoveUnder(parent ? *parent : const_cast<Node&>(Holder()));
}

void Node::MoveUnder(Node& parent) {
    if (dying_ || parent_ == &parent) return;
    // Adopting appends, so the node becomes the last child. Activity is refreshed only afterwards,
    // since it is read from the new parent.
    parent.Adopt(LeaveParent());
    RefreshActivity();
    // A parent that is being destroyed may have told its children already.
    if (parent_ && parent_->dying_) AnnounceDestruction();
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
    child->parent_ = this;
    return *children_.emplace_back(std::move(child));
}

// Needs a parent. The caller must keep the result, or the node is deleted while its own method is
// running.
std::unique_ptr<Node> Node::LeaveParent() {
    return Extract(std::exchange(parent_, nullptr)->children_, this);
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

Node& Node::Child(std::size_t index) const {
    if (index >= children_.size()) throw OutOfRangeError("{} has no child {}", FullPath(), index);
    return *children_[index];
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children(children_.size());
    std::ranges::transform(children_, children.begin(), &std::unique_ptr<Node>::get);
    return children;
}

std::size_t Node::SiblingIndex() const {
    return parent_ ? FindOwner(parent_->children_, this) - parent_->children_.begin() : 0;
}

Ref<Node> Node::Find(std::string_view path) const {
    Node* node = const_cast<Node*>(this);
    if (path.empty()) return node;
    // Takes the first match at each level and does not go back: if two children are called "Arm"
    // and only the second has a "Hand", then "Arm/Hand" finds nothing.
    for (const std::string& name : Split(path, "/")) {
        const auto child = std::ranges::find(node->children_, name, &Node::name_);
        if (child == node->children_.end()) return {};
        node = child->get();
    }
    return node;
}

std::string Node::FullPath() const {
    return Parent() ? parent_->FullPath() + "/" + name_ : name_;
}

Ref<Component> Node::Add(const Type& type) {
    std::unique_ptr<Object> object = type.CreateObject();
    if (!dynamic_cast<Component*>(object.get())) {
        throw ArgumentError("{} is not a component that can be made without arguments", type.FullName());
    }
    // Released only after the check above; an object of the wrong type is still freed when the
    // throw unwinds.
    return Attach(std::unique_ptr<Component>(static_cast<Component*>(object.release())), type);
}

// A second layout rectangle is refused before anything changes, and is freed with `owned`. Node
// and type are set before Refresh, which may run callbacks that need them. The returned reference
// is to the component, not to its slot in the list, so it holds even if those callbacks add more.
Component& Node::Attach(std::unique_ptr<Component> owned, const Type& type) {
    if (auto* layout = dynamic_cast<LayoutRect*>(owned.get())) {
        if (layout_) throw InvalidOperationError("{} has a layout rectangle already", FullPath());
        layout_ = layout;
    }
    Component& component = *components_.emplace_back(std::move(owned));
    component.node_ = this;
    component.type_ = &type;
    component.Refresh();
    return component;
}

void Node::Detach(Component& component) {
    if (&component == layout_) layout_ = nullptr;
    Lifecycle::Bury(Extract(components_, &component));
}

Vec3 Node::LocalPosition() const {
    return layout_ ? Vec3(layout_->AnchorOrigin() + layout_->AnchoredPosition(), position_.z) : position_;
}

// With an anchor origin of (100, 50), setting (120, 40, 0) stores an anchored position of (20,
// -10), and LocalPosition adds the origin back. The depth is read from `position_` in either case.
void Node::SetLocalPosition(Vec3 position) {
    position_ = position;
    if (layout_) layout_->SetAnchoredPosition(Vec2(position) - layout_->AnchorOrigin());
}

// The columns are the rotated axes, each stretched by its scale, so a point is scaled first, then
// rotated, then moved.
Mat4 Node::LocalToParent() const {
    const glm::mat3 axes = glm::mat3_cast(rotation_);
    return {Vec4(axes[0] * scale_.x, 0), Vec4(axes[1] * scale_.y, 0), Vec4(axes[2] * scale_.z, 0),
            Vec4(LocalPosition(), 1)};
}

Mat4 Node::LocalToWorld() const {
    // Stops below the holder, whose own placement does not count.
    return parent_ && parent_->parent_ ? parent_->LocalToWorld() * LocalToParent() : LocalToParent();
}

Mat4 Node::WorldToLocal() const {
    const Mat4 toWorld = LocalToWorld();
    // Besides zero this turns away subnormal, infinite and NaN determinants, for which the inverse
    // would be of no use.
    if (std::isnormal(glm::determinant(toWorld))) return glm::inverse(toWorld);
    return {Vec4(0), Vec4(0), Vec4(0), Vec4(0, 0, 0, 1)};
}

Vec3 Node::WorldPosition() const {
    return LocalToWorld()[3];
}

void Node::SetWorldPosition(Vec3 position) {
    SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocal() * Vec4(position, 1)) : position);
}

}  // namespace overture::engine
