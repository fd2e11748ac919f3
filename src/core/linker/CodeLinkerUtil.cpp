#include "core/linker/CodeLinkerUtil.h"

#include "engine/base/Error.h"

namespace overture {

Ref<Node> CodeLinkerUtil::FindByPath(Ref<Node> tran, std::string_view path, bool canBeNull) {
    Ref<Node> found = tran ? tran->Find(path) : nullptr;
    if (found || canBeNull) return found;
    if (!tran) throw NullValueError("params tran can't be null");
    throw KeyNotFoundError("path: {} not found in tranform: {}", path, tran->Name());
}

}  // namespace overture
