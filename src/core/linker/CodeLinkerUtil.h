#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace overture {

/// The look-ups with which a page's binding code reaches its parts. Main thread only.
class CodeLinkerUtil {
public:
    /// Steps down by names joined with "/", through inactive nodes too. The empty path gives `tran`.
    /// Unless `canBeNull`, an absent `tran` throws `NullValueError` and a miss `KeyNotFoundError`.
    static Ref<Node> FindByPath(Ref<Node> tran, std::string_view path, bool canBeNull = false);

    /// The topmost Ts from `t` down, depth first, passing over every inactive node with all below it.
    template <class T>
    static std::vector<Ref<T>> GetComponentsInChildrenNoRescure(Ref<Node> t) {
        std::vector<Ref<T>> found;
        CollectTopmost(*t, found);
        return found;
    }

private:
    template <class T>
    static void CollectTopmost(const Node& node, std::vector<Ref<T>>& found) {
        if (!node.IsActive()) return;
        if (const Ref<T> component = node.Get<T>()) return found.push_back(component);
        for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectTopmost(node.Child(i), found);
    }
};

}  // namespace overture
