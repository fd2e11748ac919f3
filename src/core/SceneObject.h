#pragma once

#include "engine/base/Error.h"
#include "engine/scene/Scene.h"

namespace overture {

/// The base of a manager that exists once and belongs to an open scene. Main thread only.
///
/// A manager that has a `Describe` of its own says `.Base<SceneObject>()` there.
template <class T>
class SceneObject : public Component {
public:
    static void Describe(TypeBuilder<T>& type) { type.template Base<SceneObject>(); }
    static void Describe(TypeBuilder<SceneObject>& type) {
        type.template Base<Component>().Property("Stuff", &Stuff).Property("NullableStuff", &NullableStuff);
    }

    /// The first T of the open scenes, active or not. Throws `InvalidOperationError` when there is none.
    static const Ref<T>& Stuff() {
        if (stuff_) return stuff_;
        stuff_ = engine::Scene::FindComponent<T>(engine::Among::All);
        if (stuff_) return stuff_;
        throw InvalidOperationError("SceneObject: {} not found in current scene", TypeOf<T>().Name());
    }

    /// The manager if it has been found before, else the T of the active node that is named after T, if any.
    static const Ref<T>& NullableStuff() {
        if (stuff_) return stuff_;
        if (const Ref<Node> node = engine::Scene::FindNode(TypeOf<T>().Name())) stuff_ = node->Get<T>();
        return stuff_;
    }

    /// Destroys the node of `NullableStuff()`, if there is one, at the end of the frame.
    static void DestoryStuff() {
        if (NullableStuff()) stuff_->GetNode().Destroy();
    }

private:
    static inline Ref<T> stuff_;
};

}  // namespace overture
