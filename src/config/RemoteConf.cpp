/*
 * Registers the struct's fields for reflection, each under a name equal to that of its member.
 */
#include "config/RemoteConf.h"

#include "engine/reflect/TypeBuilder.h"

namespace overture {

void RemoteConf::Describe(TypeBuilder<RemoteConf>& type) {
    type.Field("staticDataVersion", &RemoteConf::staticDataVersion)
        .Field("isOpen", &RemoteConf::isOpen)
        .Field("closeMsg", &RemoteConf::closeMsg);
}

}  // namespace overture
