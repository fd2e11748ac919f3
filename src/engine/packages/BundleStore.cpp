/*
 * Finds the bundle that holds a file, opens it or takes it from a small list of open ones, and
 * unpacks the file from it. `Read` does this at once, while `ReadAhead` awaits a decryption and
 * unpacks on the thread pool. Both turn a format error into `ThrowDamaged`, which forgets the open
 * bundle and tells the subclass. Subclasses change where bundles lie through `Locate`. The list
 * has no lock of its own.
 */
#include "engine/packages/BundleStore.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/packages/Bundle.h"
#include "engine/packages/PackageLayout.h"
#include "engine/system/System.h"
#include "engine/task/ThreadPool.h"

namespace overture::engine {
namespace {

/// Each open bundle costs a file descriptor, and a package may have thousands.
constexpr std::size_t kMostOpenBundles = 32;
/// Unpacking this much takes about as long as waiting for the next frame.
constexpr std::uint64_t kReadAheadSize = 4 << 20;

}  // namespace

BundleStore::BundleStore(std::string package, std::shared_ptr<const BundleDecryption> decryption)
    : package_(std::move(package)), decryption_(std::move(decryption)) {}

Path BundleStore::BuiltInFolder() const {
    return System::StreamingFolder() / PackageLayout::kRootFolder / package_;
}

bool BundleStore::HasBuiltInVersion() const {
    return IsFile(BuiltInFolder() / PackageLayout::VersionFile(package_));
}

void BundleStore::UseBuiltInVersion() {
    const Path folder = BuiltInFolder();
    const std::string version =
        PackageLayout::ParseVersionFile(AsText(ReadFile(folder / PackageLayout::VersionFile(package_))));
    // The version file names the manifest to read, so it comes first. The manifest is put in force
    // only after its package and version have been checked; a throw before that leaves the store
    // as it was.
    Manifest manifest =
        Manifest::ParseTrusted(AsText(ReadFile(folder / PackageLayout::ManifestFile(package_, version))));
    RequirePackage(manifest, package_);
    RequireVersion(manifest, version);
    PutInForce(std::make_shared<Manifest>(std::move(manifest)));
}

Path BundleStore::Locate(const BundleInfo& bundle) {
    return BuiltInFolder() / bundle.FileName();
}

Bytes BundleStore::Read(const Manifest::Entry& file) {
    try {
        return Open(file.bundle)->Read(file.path);
    } catch (const FormatError& error) {
        ThrowDamaged(file, error.Message());
    }
}

// The entry is taken by value, so that it lives in the coroutine across the awaits, where a
// caller's reference might be gone.
Task<std::shared_ptr<Bytes>> BundleStore::ReadAhead(Manifest::Entry file, bool wantedLater) {
    try {
        const std::shared_ptr<Bundle> bundle = co_await OpenAsync(&file.bundle);
        // A file of 3 MiB that is not wanted later gives null without being unpacked; one of 4 MiB
        // or more is always unpacked on the pool.
        if (!wantedLater && bundle->SizeOf(file.path) < kReadAheadSize) co_return nullptr;
        co_return co_await ThreadPool::Run(
            [bundle, path = file.path] { return std::make_shared<Bytes>(bundle->Read(path)); });
    } catch (const FormatError& error) {
        ThrowDamaged(file, error.Message());
    }
}

std::shared_ptr<Bundle> BundleStore::Open(const BundleInfo& info) {
    if (std::shared_ptr<Bundle> bundle = FindOpen(info)) return bundle;

    const BundleFile file{info.name, Locate(info), info.checksum};
    OpenBundle open{.hash = info.hash};
    open.bundle = decryption_ ? decryption_->LoadAssetBundle(file, open.stream)
                              : Bundle::FromFile(file.loadPath, file.checksum);
    return KeepOpen(std::move(open));
}

Task<std::shared_ptr<Bundle>> BundleStore::OpenAsync(const BundleInfo* info) {
    // Opening a plain bundle reads only its directory; what a decryption does, we cannot know.
    if (!decryption_ || FindOpen(*info)) co_return Open(*info);

    const BundleFile file{info->name, Locate(*info), info->checksum};
    OpenBundle open{.hash = info->hash};
    open.bundle = co_await decryption_->LoadAssetBundleAsync(file, open.stream);
    co_return KeepOpen(std::move(open));
}

std::shared_ptr<Bundle> BundleStore::FindOpen(const BundleInfo& info) const {
    // A hit does not move the entry, so the list stays in the order of opening, not of use.
    const auto found = std::ranges::find(open_, info.hash, &OpenBundle::hash);
    return found == open_.end() ? nullptr : found->bundle;
}

std::shared_ptr<Bundle> BundleStore::KeepOpen(OpenBundle open) {
    if (!open.bundle) throw NullValueError("the decryption service gave no bundle");
    // Makes room before the insertion, so the list never exceeds 32: the 33rd bundle drops the one
    // opened longest ago.
    if (open_.size() == kMostOpenBundles) open_.pop_back();
    return open_.emplace_front(std::move(open)).bundle;
}

void BundleStore::ThrowDamaged(const Manifest::Entry& file, const std::string& reason) {
    // Every entry with this hash goes, since two `OpenAsync` calls that overlap at their await can
    // each add one. It happens before `OnDamaged`, so that a later read opens the file anew.
    std::erase_if(open_, [&](const OpenBundle& open) { return open.hash == file.bundle.hash; });
    OnDamaged(file.bundle);
    throw FormatError("cannot read {} from {}: {}", file.path, file.bundle.FileName(), reason);
}

}  // namespace overture::engine
