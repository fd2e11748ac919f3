#include "core/StuffRootHolder.h"

#include <map>

namespace overture {

Ref<Node> StuffRootHolder::StuffRoot() {
    static Ref<Node> stuffRoot;
    if (!stuffRoot) {
        stuffRoot = Node::Create("StuffRoot");
        stuffRoot->KeepAcrossScenes();
    }
    return stuffRoot;
}

Ref<Node> StuffRootHolder::GetParent(const Type& manager) {
    static std::map<std::string, Ref<Node>> stuffGroups;
    const auto* attribute = manager.FindAttribute<StuffGroupAttribute>();
    const std::string group = attribute ? attribute->StuffGroup : "Default";

    Ref<Node>& parent = stuffGroups[group];
    if (!parent) parent = Node::Create(group, StuffRoot());
    return parent;
}

}  // namespace overture
