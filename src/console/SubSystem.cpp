#include "console/SubSystem.h"

#include "engine/reflect/TypeBuilder.h"

namespace overture {

void Describe(TypeBuilder<UnDefinedSubSystem>& type) {
    type.Attribute(CDebugSubSystemAttribute{})
        .Enumerator("Not_Classified", UnDefinedSubSystem::Not_Classified);
}

void Describe(TypeBuilder<EngineNativeSubSystem>& type) {
    type.Attribute(CDebugSubSystemAttribute{})
        .Enumerator("Engine_Native_Log", EngineNativeSubSystem::Engine_Native_Log);
}

}  // namespace overture
