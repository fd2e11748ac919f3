/*
 * Reads two keys of the raw configuration through one helper, which tests `isConnected` first
 * because `RawData` throws while there is no configuration.
 */
#include "config/RemoteMaintain.h"

#include "config/Remote.h"

namespace overture {
namespace {

template <class T>
T Setting(std::string_view key) {
    const Remote& remote = *Remote::Stuff();
    return remote.isConnected ? remote.RawData()->TryGet(key, T()) : T();
}

}  // namespace

bool RemoteMaintain::IsMaintain() const {
    return Setting<bool>("isMaintain");
}

std::string RemoteMaintain::MaintainMsg() const {
    return Setting<std::string>("MaintainMsg");
}

}  // namespace overture
