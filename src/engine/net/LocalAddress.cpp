#include "engine/net/LocalAddress.h"

#include <array>

#include <arpa/inet.h>
#include <sys/socket.h>

#include "engine/base/Error.h"
#include "engine/base/Files.h"

namespace overture::engine {

std::string LocalAddressTowards(const std::string& remoteAddress) {
    constexpr std::uint16_t kProbePort = 65530;
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(kProbePort)};
    if (inet_pton(AF_INET, remoteAddress.c_str(), &address.sin_addr) != 1) {
        throw FormatError("\"{}\" is no IPv4 address", remoteAddress);
    }

    // Connecting a datagram socket only makes the system choose its route.
    const FileDescriptor probe(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0), "route probe");
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (!probe || connect(probe.Get(), generic, size) != 0 || getsockname(probe.Get(), generic, &size) != 0) {
        ThrowSystemError("find a route to", remoteAddress);
    }

    std::array<char, INET_ADDRSTRLEN> text{};
    return inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
}

}  // namespace overture::engine
