#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace overture::engine {

/// Takes the running components through a frame, in the order in which they were enabled, and sees to what
/// is destroyed. Main thread only.
class Lifecycle {
public:
    // The phases, for the frame loop.
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    /// Destroys what was to go at the end of the frame, then frees all that has been destroyed.
    static void RunDestructions();

private:
    friend class Component;
    friend class Node;
    friend class Scene;

    static void Enlist(Component& component);
    static void Dismiss(Component& component);
    static void RunEach(void (Component::*callback)());
    static void DestroyLater(Ref<Object> nodeOrComponent);
    /// Keeps the memory of a destroyed object until no callback can be running in it.
    static void Bury(std::unique_ptr<Object> object);
};

}  // namespace overture::engine
