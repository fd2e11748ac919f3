#pragma once

#include <utility>

#include "engine/host/Host.h"

namespace overture::player {

/// Stands where a phone's application would. It has a manifest and a clipboard, and no WeChat.
class DesktopHost final : public engine::Host {
public:
    explicit DesktopHost(std::string manifest) : manifest_(std::move(manifest)) {}

    /// Throws `HostError` for a service that it does not have.
    HostText Call(std::string_view proxy, std::string_view method, const HostText& argument) override;
    /// Answers what `Call` does, and a failure with the code "unsupported".
    void CallAsync(std::string_view callId, std::string_view proxy, std::string_view method,
                   const HostText& argument) override;

private:
    std::string manifest_;
};

}  // namespace overture::player
