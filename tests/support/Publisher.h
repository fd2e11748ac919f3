#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/base/Signature.h"
#include "engine/packages/PackageBuilder.h"
#include "engine/packages/PlayMode.h"
#include "support/Folders.h"

namespace overture::test {

/// A game team with its keys, which builds versions of "MainPackage".
class Publisher {
public:
    static constexpr const char* kPackage = "MainPackage";
    /// Contents by path.
    using Files = std::map<std::string, std::string>;

    const engine::KeyPair& Keys() const { return keys_; }
    /// Where `Publish` builds to.
    Path ServerFolder() const { return folder_ / "server"; }

    engine::Manifest Publish(const std::string& version, const Files& files,
                             engine::BundleDisguise disguise = {}) const;
    /// Publishes bundles that the caller has put on the server by hand.
    void Announce(const engine::Manifest& manifest) const;

    /// Both put into a game folder what its application ships with.
    void ShipKey(const Path& gameFolder) const;
    engine::Manifest Ship(const Path& gameFolder, const std::string& version, const Files& files,
                          engine::BundleDisguise disguise = {}) const;

private:
    engine::Manifest Build(const Path& out, const std::string& version, const Files& files,
                           engine::BundleDisguise disguise) const;

    engine::KeyPair keys_ = engine::KeyPair::Generate();
    TemporaryFolder folder_;
};

/// The host mode with the game's own services. The fallback address is the main one unless it is given.
engine::HostMode HostAt(const std::string& url, const std::string& fallbackUrl = {});

/// Bytes that do not compress, and are the same for the same seed.
std::string Noise(std::size_t size, unsigned seed);

}  // namespace overture::test
