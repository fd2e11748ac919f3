#pragma once

#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/packages/Downloader.h"
#include "engine/packages/Manifest.h"

namespace overture::engine {

/// The half of a `Package` that differs between the play modes: which version is in force, and where its
/// files are. Shared, so that an operation under way can keep it. Main thread only.
class PackageStore : public std::enable_shared_from_this<PackageStore> {
public:
    virtual ~PackageStore() = default;

    /// Null while there is none.
    const std::shared_ptr<const Manifest>& InForce() const { return inForce_; }

    // As they stand here, these three are for a store without a server, which has its one version whole.
    virtual Task<std::string> RequestVersion(bool appendTimestamp, Seconds timeout);
    virtual Task<> UpdateManifest(std::string version, bool saveVersion, Seconds timeout);
    virtual Downloader CreateDownloader(DownloadOptions options);

    virtual Bytes Read(const Manifest::Entry& file) = 0;
    /// Reads off the main thread if that is worth waiting a frame for, or whenever the content is wanted only
    /// later, and gives null otherwise. The caller keeps the store and the entry's manifest until then.
    virtual Task<std::shared_ptr<Bytes>> ReadAhead(Manifest::Entry file, bool wantedLater);

protected:
    void PutInForce(std::shared_ptr<const Manifest> manifest) { inForce_ = std::move(manifest); }

    /// Throws `FormatError` unless the manifest is the one that was asked for.
    static void RequirePackage(const Manifest& manifest, const std::string& package);
    static void RequireVersion(const Manifest& manifest, const std::string& version);

private:
    std::shared_ptr<const Manifest> inForce_;
};

}  // namespace overture::engine
