/*
 * Copies a node with all below it. The first pass builds bare nodes and components on a workbench
 * and notes which copy belongs to which original. The second copies the fields and points
 * references into the original tree at the matching copies. Only then does the result move under
 * its real parent, where its components may wake.
 */
#include <unordered_map>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace overture::engine {

/// Copies a tree in two passes, since a field may refer to a part that comes later.
class NodeCopier {
public:
    static Node& Copy(const Node& original, Node& parent) {
        // Put together outside any scene, so that nothing wakes half made.
        const std::unique_ptr<Node> workbench = Node::CreateHolder(nullptr);
        NodeCopier copier;
        Node& copy = copier.CopyShape(original, *workbench);
        for (const auto& [from, to] : copier.components_) copier.CopyFields(*from, *to);
        // Takes ownership away from the workbench, which is then destroyed empty when this
        // returns.
        copy.MoveUnder(parent);
        return copy;
    }

private:
    Node& CopyShape(const Node& original, Node& parent) {
        Node& copy = *Node::Create(original.name_, parent);
        copy.position_ = original.position_;
        copy.rotation_ = original.rotation_;
        copy.scale_ = original.scale_;
        copy.layer_ = original.layer_;
        // The flags are set directly, since nothing on the workbench is active in a scene and so
        // nobody needs telling.
        copy.active_ = original.active_;
        twins_[&original] = &copy;

        for (const auto& component : original.components_) {
            // Going through Add also registers a layout rectangle with its node.
            Component& twin = *copy.Add(component->GetType());
            twin.SetEnabled(component->IsEnabled());
            twins_[component.get()] = &twin;
            components_.emplace_back(component.get(), &twin);
        }
        for (const auto& child : original.children_) CopyShape(*child, copy);
        return copy;
    }

    void CopyFields(const Component& original, Component& copy) const {
        const Value from = Value::Borrow(original), to = Value::Borrow(copy);
        for (const Field& field : original.GetType().Fields()) {
            if (field.IsStatic()) continue;
            // The plain copy comes first and still refers to the original's parts; Redirect then
            // corrects it in place.
            field.Set(to, field.Get(from));
            Redirect(Value(field.ValueType(), field.AddressIn(to)));
        }
    }

    /// Points the references within the value at the twins of their targets. What is shared stays as it is.
    void Redirect(const Value& value) const {
        if (value.IsNull()) return;
        const Type& type = value.GetType();
        void* storage = value.Address();
        if (type.Kind() == TypeKind::Reference) {
            // A target outside the copied tree has no twin and is kept. A list holding a child of
            // the original and some outside node thus becomes the child's twin and the same
            // outside node.
            const auto twin = twins_.find(type.Nullable().target(storage).TryAs<Object>());
            if (twin != twins_.end()) type.Store(storage, Value::Borrow(*twin->second));
        } else if (type.Kind() == TypeKind::Optional) {
            Redirect(type.Nullable().target(storage));
        } else if (type.IsSequence()) {
            for (std::size_t i = 0; i < type.Sequence().size(storage); ++i) {
                Redirect(Value(type.ElementType(), type.Sequence().at(storage, i)));
            }
        } else if (type.Kind() == TypeKind::Dictionary) {
            // Only the entries are redirected; the keys stay as copied.
            type.Dictionary().forEach(
                storage, [&](const void*, void* entry) { Redirect(Value(type.ElementType(), entry)); });
        } else {
            // Steps into nested records. A type without described fields passes through unchanged.
            for (const Field& field : type.Fields()) {
                if (!field.IsStatic()) Redirect(Value(field.ValueType(), field.AddressIn(value)));
            }
        }
    }

    // Nodes and components alike, from original to copy.
    std::unordered_map<const Object*, Object*> twins_;
    // In order of creation, which the map would not keep.
    std::vector<std::pair<const Component*, Component*>> components_;
};

Ref<Node> Node::Copy(Ref<Node> parent) const {
    return NodeCopier::Copy(*this, parent ? *parent : *Scene::Main()->holder_);
}

}  // namespace overture::engine
