#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Error.h"
#include "engine/system/System.h"

namespace overture::engine {

/// A text on its way to or from the host, where null is not the same as empty.
using HostText = std::optional<std::string>;

// clang-format off
/// The host's own code failed while it was being called.
class HostError : public Error { public: using Error::Error; };
// clang-format on

/// The application around the game. It offers services by the names of a proxy and of one of its methods.
/// The game calls it on the main thread.
class Host {
public:
    /// Makes this the host that the game calls when it runs as that platform; null removes it.
    /// Before the game starts, or on the main thread.
    static void Install(Platform platform, std::shared_ptr<Host> host);
    /// Null when none is installed.
    static std::shared_ptr<Host> Of(Platform platform);

    virtual ~Host() = default;

    virtual HostText Call(std::string_view proxy, std::string_view method, const HostText& argument) = 0;
    /// The host answers later, with messages that name the call's id. See docs/host.md.
    virtual void CallAsync(std::string_view callId, std::string_view proxy, std::string_view method,
                           const HostText& argument) = 0;
};

}  // namespace overture::engine

namespace overture {
using engine::HostText;
}
