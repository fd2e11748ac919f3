#pragma once

#include <string>

#include "core/StuffRootHolder.h"
#include "engine/base/Error.h"
#include "engine/scene/Scene.h"
#include "engine/system/System.h"

namespace overture {

/// The base of a manager that exists once and is made on first use: `class Shop : public StuffObject<Shop>`.
/// Main thread only.
///
/// A manager that has a `Describe` of its own says `.Base<StuffObject>()` there.
template <class T>
class StuffObject : public Component {
public:
    static void Describe(TypeBuilder<T>& type) { type.template Base<StuffObject>(); }
    static void Describe(TypeBuilder<StuffObject>& type) {
        type.template Base<Component>().Property("Stuff", &Stuff).Property("Actived", &Actived);
    }

    /// The component of the active node that is named after T, and absent if that node has none. Without such
    /// a node, a new one under "StuffRoot". Throws `InvalidOperationError` when no game is playing.
    static const Ref<T>& Stuff() {
        if (!stuff_) FindOrCreate();
        return stuff_;
    }

    /// Whether the manager exists. Never creates it.
    static bool Actived() { return static_cast<bool>(stuff_); }

    /// Does nothing. `Shop::Stuff()->Touch()` says that the manager is to exist from here on.
    void Touch() const {}

    /// Forgets the manager at once. Its node goes at the end of the frame.
    static void DestroyStuff() {
        if (stuff_) std::exchange(stuff_, {})->GetNode().Destroy();
    }

private:
    static void FindOrCreate() {
        if (!engine::System::IsPlaying()) throw InvalidOperationError("read Stuff in Editor mode");

        const std::string_view name = TypeOf<T>().Name();
        if (const Ref<Node> node = engine::Scene::FindNode(name)) {
            stuff_ = node->Get<T>();
            return;
        }
        // The node has its name before the manager wakes, so one that reads `Stuff` then finds itself.
        const Ref<Node> node = Node::Create(std::string(name));
        node->KeepAcrossScenes();
        stuff_ = node->Add<T>();
        node->SetParent(StuffRootHolder::GetParent<T>());
    }

    static inline Ref<T> stuff_;
};

}  // namespace overture
