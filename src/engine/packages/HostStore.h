#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/packages/BundleCache.h"
#include "engine/packages/BundleStore.h"
#include "engine/packages/DownloadQueue.h"

namespace overture::engine {

/// The host mode: versions come from a content server, and bundles that are not built in from the cache.
///
/// A version is saved only when all its bundles are on the device, and those of the one before go only after
/// that. So wherever an update is cut off, the next start finds the old version whole or the new one. What is
/// left of an update that was never finished goes before the next one begins, which may need the room.
class HostStore final : public BundleStore {
public:
    /// Throws `NullValueError` for a missing service, and `FileNotFoundError` without the public key.
    HostStore(const std::string& package, HostMode mode);

    /// Checks the cache, setting aside what stands in its way, and puts the saved version in force, or else
    /// the built-in one if there is one.
    Task<> Open();

    Task<std::string> RequestVersion(bool appendTimestamp, Seconds timeout) override;
    Task<> UpdateManifest(std::string version, bool saveVersion, Seconds timeout) override;
    Downloader CreateDownloader(DownloadOptions options) override;

private:
    struct SignedManifest {
        Manifest manifest;
        std::string text;
    };
    using SignedManifestPtr = std::shared_ptr<const SignedManifest>;

    Path Locate(const BundleInfo& bundle) override;
    void OnDamaged(const BundleInfo& bundle) override;
    bool IsBuiltIn(const BundleInfo& bundle) const;
    bool IsOnDevice(const BundleInfo& bundle) const;

    std::array<std::string, 2> AddressesOf(const std::string& fileName) const;
    /// Tries the main address and then the fallback, until `accept` has taken what one of them has.
    Task<> Fetch(std::string fileName, std::string query, std::size_t limit, Seconds timeout,
                 std::function<Task<>(std::string text)> accept);
    /// On the thread pool. Without a version, any will do.
    Task<SignedManifestPtr> Verify(std::string text, std::optional<std::string> version) const;
    Task<> Accept(std::string text, std::optional<std::string> version, bool saveVersion);

    Task<> Download(std::vector<DownloadJob> jobs, DownloadOptions options, DownloadCallbacks callbacks);
    /// Saves the version in force if it is whole, and removes what neither it nor the saved one needs.
    Task<> SettleCache();
    /// Runs the work when all that was given before has ended, so that only one at a time writes the cache.
    Task<> InTurn(std::function<Task<>()> work);

    HostMode mode_;
    std::string publicKey_;
    std::shared_ptr<BundleCache> cache_;
    /// The version in force, if it is one to save.
    SignedManifestPtr toSave_;
    /// The version that the next start would begin with, or null.
    std::shared_ptr<const Manifest> saved_;
    Task<> lastTurn_ = Task<>::Completed();
};

}  // namespace overture::engine
