#pragma once

#include <string>

#include "engine/reflect/TypeBuilder.h"

namespace overture {

/// One entry of the hot code's start-up list: a static method without parameters.
struct AutoInitInfo {
    static void Describe(TypeBuilder<AutoInitInfo>& type) {
        type.Field("assemblyName", &AutoInitInfo::assemblyName)
            .Field("nameSpace", &AutoInitInfo::nameSpace)
            .Field("className", &AutoInitInfo::className)
            .Field("methodName", &AutoInitInfo::methodName);
    }

    std::string assemblyName;
    /// Empty for none.
    std::string nameSpace;
    std::string className;
    std::string methodName;
};

}  // namespace overture
