#pragma once

#include <string>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace overture {

/// The base of a manager that exists once and is copied from a built-in template. Main thread only.
///
/// A manager that has a `Describe` of its own says `.Base<ResourcesObject>()` there.
template <class T>
class ResourcesObject : public Component {
public:
    static void Describe(TypeBuilder<T>& type) { type.template Base<ResourcesObject>(); }
    static void Describe(TypeBuilder<ResourcesObject>& type) {
        type.template Base<Component>().Property("Stuff", &Stuff);
    }

    /// The component of the active node that is named after T. Without such a node, that of a new copy of the
    /// template of that name, kept across scenes. Throws `FileNotFoundError` unless that template holds a T.
    static const Ref<T>& Stuff() {
        if (stuff_) return stuff_;
        const std::string name(TypeOf<T>().Name());
        const Ref<Node> node = engine::Scene::FindNode(name);
        stuff_ = (node ? node : CopyTemplate(name))->template Get<T>();
        return stuff_;
    }

private:
    static Ref<Node> CopyTemplate(const std::string& name) {
        const auto original = engine::BuiltInResources().Load<engine::Template>(name);
        if (!original || !original->Root().Get<T>()) {
            throw FileNotFoundError("[ResourcesObject] template {} is not among the built-in resources",
                                    name);
        }
        // Named before the copy wakes: a manager that reads `Stuff` then would be copied again without end.
        // The template keeps its own name for whoever copies it next.
        Node& root = original->Root();
        const engine::ScopeExit restoreName([&root, own = root.Name()] { root.SetName(own); });
        root.SetName(name);
        const Ref<Node> copy = root.Copy();
        copy->KeepAcrossScenes();
        return copy;
    }

    static inline Ref<T> stuff_;
};

}  // namespace overture
