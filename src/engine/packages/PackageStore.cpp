#include "engine/packages/PackageStore.h"

#include "engine/base/Error.h"

namespace overture::engine {

Task<std::string> PackageStore::RequestVersion(bool /*appendTimestamp*/, Seconds /*timeout*/) {
    co_return inForce_->Version();
}

Task<> PackageStore::UpdateManifest(std::string version, bool /*saveVersion*/, Seconds /*timeout*/) {
    RequireVersion(*inForce_, version);
    co_return;
}

Downloader PackageStore::CreateDownloader(DownloadOptions /*options*/) {
    return {};
}

Task<std::shared_ptr<Bytes>> PackageStore::ReadAhead(Manifest::Entry /*file*/, bool /*wantedLater*/) {
    co_return nullptr;
}

void PackageStore::RequirePackage(const Manifest& manifest, const std::string& package) {
    if (manifest.PackageName() == package) return;
    throw FormatError("the manifest is for package {}, not {}", manifest.PackageName(), package);
}

void PackageStore::RequireVersion(const Manifest& manifest, const std::string& version) {
    if (manifest.Version() == version) return;
    throw FormatError("the manifest is for version {}, not {}", manifest.Version(), version);
}

}  // namespace overture::engine
