#include "core/StuffUtil.h"

#include "engine/system/System.h"

namespace overture {
namespace {

template <class Mark>
void TouchAll() {
    for (const Type* type : ReflectionUtil::GetSubClassesInAllAssemblies<Mark>()) StuffUtil::GetStuff(*type);
}

}  // namespace

Value StuffUtil::GetStuff(const Type& type) {
    const engine::Property* stuff = type.FindProperty("Stuff");
    if (!stuff || !stuff->IsPublic() || !stuff->IsStatic()) {
        throw NullValueError("[StuffUtil] {} has no Stuff", type.FullName());
    }
    return stuff->Get();
}

void StuffUtil::AotoTouch() {
    TouchAll<IAutoTouch>();
    if (engine::System::IsEditor()) TouchAll<IAutoTouchEditor>();
}

}  // namespace overture
