#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace overture {

/// On a manager class or one of its bases: names the child of "StuffRoot" that the manager is placed under.
struct StuffGroupAttribute {
    std::string StuffGroup;
};

/// The tree that holds the managers across scene loads. Main thread only.
class StuffRootHolder {
public:
    /// The node "StuffRoot", made when there is none.
    static Ref<Node> StuffRoot();

    /// The root's child for the manager's group, "Default" unless it names one. Made when there is none.
    template <class T>
    static Ref<Node> GetParent() {
        return GetParent(TypeOf<T>());
    }

private:
    static Ref<Node> GetParent(const Type& manager);
};

}  // namespace overture
