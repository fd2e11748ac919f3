#pragma once

#include <string>
#include <utility>

#include "engine/packages/PlayMode.h"

namespace overture {

/// Finds a package's files directly below two roots, which are taken as they are given.
class RemoteServices : public engine::RemoteAddresses {
public:
    RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
        : defaultHostServer_(std::move(defaultHostServer)),
          fallbackHostServer_(std::move(fallbackHostServer)) {}

    std::string GetRemoteMainURL(const std::string& fileName) const override {
        return defaultHostServer_ + "/" + fileName;
    }
    std::string GetRemoteFallbackURL(const std::string& fileName) const override {
        return fallbackHostServer_ + "/" + fileName;
    }

private:
    std::string defaultHostServer_;
    std::string fallbackHostServer_;
};

}  // namespace overture
