#pragma once

#include <cstddef>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

// Finding the enabled components of a node by a class that they derive from. None of this allocates.

namespace overture::engine {

/// The first one that satisfies the condition, or null.
template <class T, class Condition>
T* FindEnabled(const Node& node, Condition condition) {
    for (const auto& component : node.Components()) {
        T* found = component->IsEnabled() ? dynamic_cast<T*>(component.get()) : nullptr;
        if (found && condition(*found)) return found;
    }
    return nullptr;
}

template <class T>
T* FindEnabled(const Node& node) {
    return FindEnabled<T>(node, [](const T&) { return true; });
}

/// The nearest node, from `start` upwards, that has one.
template <class T, class... Condition>
Ref<Node> NearestWith(Ref<Node> start, Condition... condition) {
    while (start && !FindEnabled<T>(*start, condition...)) start = start->Parent();
    return start;
}

/// Calls the function for each of them, and logs what it throws. It may change or destroy the node.
template <class T, class Function>
void ForEachEnabled(const Node& node, Function function) {
    for (std::size_t i = 0; node.IsAlive() && i < node.Components().size(); ++i) {
        Component& component = *node.Components()[i];
        if (T* found = component.IsEnabled() ? dynamic_cast<T*>(&component) : nullptr) {
            Log::Guard([&] { function(*found); });
        }
    }
}

/// Calls a method on each of them, if the node is there.
template <class T, class... Parameters, class... Arguments>
void Notify(const Ref<Node>& node, void (T::*method)(Parameters...), const Arguments&... arguments) {
    if (node) ForEachEnabled<T>(*node, [&](T& listener) { (listener.*method)(arguments...); });
}

}  // namespace overture::engine
