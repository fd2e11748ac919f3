#pragma once

#include <cstddef>

#include "engine/base/Ref.h"
#include "engine/reflect/Value.h"

namespace overture::engine {

class Node;

/// A piece of behaviour or data on a node, which owns it. Main thread only.
///
/// Asset files set, and copies copy, the fields that its class describes; its constructor should do no more
/// than give them their defaults. A callback that throws is logged, and everything else goes on.
class Component : public Object {
public:
    /// Not yet available in the constructor.
    Node& GetNode() const { return *node_; }
    const Type& GetType() const { return *type_; }

    /// The component's own switch.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and on a node that is active in a scene: between `OnEnable` and `OnDisable`.
    bool IsRunning() const { return running_; }

    /// Removes this component, but not its node, at the end of the frame.
    void Destroy();
    void DestroyNow();

protected:
    Component() = default;

    /// Once, when the node is first active in a scene, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the updates of the first frame that finds the component running.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only after an `OnCreate`. All that is being destroyed along with it can still be reached.
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Lifecycle;

    /// Runs the callbacks that the component's switch and its node's activity now call for.
    void Refresh();
    void AnnounceDestruction();

    Node* node_ = nullptr;
    const Type* type_ = nullptr;
    std::size_t updateSlot_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool dying_ = false;
};

}  // namespace overture::engine

namespace overture {
using engine::Component;
}
