/*
 * Builds signed package versions for tests and lays their files out as a server or a game folder
 * would hold them. Publish and Ship both go through Build and differ only in the output folder.
 * All signing uses the one key pair made with the Publisher, so the key that ShipKey writes
 * belongs to every manifest built here.
 */
#include "support/Publisher.h"

#include <cstring>
#include <random>

#include "content/GameQueryServices.h"
#include "content/RemoteServices.h"
#include "engine/packages/PackageLayout.h"

namespace overture::test {

using engine::BundleDisguise, engine::Manifest, engine::PackageLayout, engine::ReplaceFile;

Manifest Publisher::Publish(const std::string& version, const Files& files, BundleDisguise disguise) const {
    return Build(ServerFolder(), version, files, disguise);
}

void Publisher::Announce(const Manifest& manifest) const {
    // The manifest goes first, so that the version file never names a version whose manifest is
    // not there yet.
    ReplaceFile(ServerFolder() / PackageLayout::ManifestFile(kPackage, manifest.Version()),
                manifest.SignedText(keys_.privateKey));
    ReplaceFile(ServerFolder() / PackageLayout::VersionFile(kPackage), manifest.Version());
}

void Publisher::ShipKey(const Path& gameFolder) const {
    ReplaceFile(gameFolder / "resources" / PackageLayout::kPublicKeyFile, keys_.publicKey);
}

Manifest Publisher::Ship(const Path& gameFolder, const std::string& version, const Files& files,
                         BundleDisguise disguise) const {
    return Build(gameFolder / "streaming" / PackageLayout::kRootFolder / kPackage, version, files, disguise);
}

Manifest Publisher::Build(const Path& out, const std::string& version, const Files& files,
                          BundleDisguise disguise) const {
    const TemporaryFolder content;
    for (const auto& [path, bytes] : files) ReplaceFile(content / path, bytes);
    return engine::BuildPackage({kPackage, version, content.Get(), out, keys_.privateKey, disguise});
}

engine::HostMode HostAt(const std::string& url, const std::string& fallbackUrl) {
    return {std::make_shared<GameQueryServices>(),
            std::make_shared<RemoteServices>(url, fallbackUrl.empty() ? url : fallbackUrl)};
}

std::string Noise(std::size_t size, unsigned seed) {
    std::mt19937_64 random(seed);
    // The spare eight bytes give the last whole word room. For size 10, words land at 0 and 8 and
    // end at byte 16 of 18, and then the string is cut to 10.
    std::string noise(size + sizeof(std::uint64_t), '\0');
    for (std::size_t offset = 0; offset < size; offset += sizeof(std::uint64_t)) {
        const std::uint64_t word = random();
        std::memcpy(&noise[offset], &word, sizeof word);
    }
    noise.resize(size);
    return noise;
}

}  // namespace overture::test
