#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Value.h"

namespace overture {

/// The members of the remote configuration that every game has.
struct RemoteConf {
    static void Describe(TypeBuilder<RemoteConf>& type);

    std::int32_t staticDataVersion = 0;
    bool isOpen = false;
    std::string closeMsg;
};

}  // namespace overture
