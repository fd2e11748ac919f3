#pragma once

#include <vector>

namespace overture::engine {

/// The components of one class that are running, in the order in which they were enabled. The class keeps
/// the list itself, from its `OnEnable` and `OnDisable`. Main thread only.
template <class T>
std::vector<T*>& Running() {
    static std::vector<T*> components;
    return components;
}

}  // namespace overture::engine
