/*
 * Keeps one shared host for each platform in a map created on first use; asking for a platform
 * without one gives null.
 */
#include "engine/host/Host.h"

#include <map>

namespace overture::engine {
namespace {

std::shared_ptr<Host>& SlotOf(Platform platform) {
    static std::map<Platform, std::shared_ptr<Host>> hosts;
    return hosts[platform];
}

}  // namespace

void Host::Install(Platform platform, std::shared_ptr<Host> host) {
    SlotOf(platform) = std::move(host);
}

std::shared_ptr<Host> Host::Of(Platform platform) {
    return SlotOf(platform);
}

}  // namespace overture::engine
