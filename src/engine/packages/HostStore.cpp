/*
 * Brings a package's signed versions and their bundles from a content server into the local cache.
 * A manifest, whether fetched or read back from the cache, goes through Accept, which has it
 * verified on the thread pool and then puts it in force. Downloads are planned against that
 * version and run later. Updates and downloads change the cache in turns, through InTurn, and when
 * they succeed they finish with SettleCache, which saves a complete version before anything is
 * removed.
 */
#include "engine/packages/HostStore.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/SetAside.h"
#include "engine/packages/DownloadCache.h"
#include "engine/packages/FetchText.h"
#include "engine/packages/PackageLayout.h"
#include "engine/scene/AssetSource.h"
#include "engine/task/ThreadPool.h"

namespace overture::engine {
namespace {

constexpr std::size_t kLongestVersionFile = 1024;
constexpr std::size_t kLongestManifest = 64 << 20;

std::string ReadPublicKey() {
    const std::array extensions{Path(PackageLayout::kPublicKeyFile).extension().string()};
    const std::optional<AssetFile> key = BuiltInResources().Open(PackageLayout::kPublicKeyFile, extensions);
    if (!key) throw FileNotFoundError("the built-in resources have no {}", PackageLayout::kPublicKeyFile);
    return std::string(AsText(key->content));
}

// The milliseconds make the address differ from one request to the next, so a cache that goes by
// the whole address does not answer with an older version file.
std::string TimestampQuery() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return fmt::format("?timestamp={}", std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

// The base is initialised before any member, so it reads the decryption from the parameter before
// that is moved into mode_.
HostStore::HostStore(const std::string& package, HostMode mode)
    : BundleStore(package, mode.decryption),
      mode_(std::move(mode)),
      publicKey_(ReadPublicKey()),
      cache_(std::make_shared<BundleCache>(DownloadCacheFolder() / package)) {
    if (!mode_.builtIn || !mode_.remote) throw NullValueError("the host mode needs both of its services");
}

Task<> HostStore::Open() {
    SetAsideUnlessFolder(DownloadCacheFolder(), "[Packages]");
    co_await cache_->CheckAll();
    if (std::optional<std::string> saved = cache_->SavedManifest()) {
        try {
            // Any version of this package will do here, as the saved text itself says which one it
            // is.
            co_await Accept(std::move(*saved), std::nullopt, true);
            // SettleCache keeps the files of saved_. If this were left null, the first update
            // would remove the bundles that the next start still depends on.
            saved_ = InForce();
        } catch (const FormatError& error) {
            Log::Warning("[Packages] the saved version of {} is ignored: {}", PackageName(), error.Message());
        }
    }
    if (!InForce() && HasBuiltInVersion()) UseBuiltInVersion();
}

Task<std::string> HostStore::RequestVersion(bool appendTimestamp, Seconds timeout) {
    std::string version;
    // The lambda may write to the local by reference because the fetch is awaited while this
    // coroutine's frame is alive. A text that does not parse counts as a failed try, so the
    // fallback address is asked next.
    co_await Fetch(PackageLayout::VersionFile(PackageName()), appendTimestamp ? TimestampQuery() : "",
                   kLongestVersionFile, timeout, [&](const std::string& text) {
                       version = PackageLayout::ParseVersionFile(text);
                       return Task<>::Completed();
                   });
    co_return version;
}

Task<> HostStore::UpdateManifest(std::string version, bool saveVersion, Seconds timeout) {
    // Fetched even if this version is in force: it may have been published again with other content.
    co_await Fetch(PackageLayout::ManifestFile(PackageName(), version), "", kLongestManifest, timeout,
                   [&](std::string text) { return Accept(std::move(text), version, saveVersion); });
    // This is outside the fetch, so a slow server does not hold up a running download. It does
    // wait for that download to end, since both change the cache.
    co_await InTurn([this] { return SettleCache(); });
}

Downloader HostStore::CreateDownloader(DownloadOptions options) {
    if (!InForce()) throw InvalidOperationError("package {} has no version to download", PackageName());

    // Few bundles, if any, have a partial file that an earlier run left: one look into the folder spares a
    // look for each of thousands.
    const std::set<std::string> partials = cache_->PartialHashes();
    Downloader downloader;
    std::vector<DownloadJob> jobs;
    for (const BundleInfo& bundle : InForce()->Bundles()) {
        if (IsOnDevice(bundle)) continue;
        const std::int64_t resumePoint = partials.contains(bundle.hash) ? cache_->ResumePoint(bundle) : 0;
        // The pointer shares ownership of the whole manifest while it points at one bundle, so the
        // job stays valid when another version comes into force.
        jobs.push_back({{InForce(), &bundle}, AddressesOf(bundle.FileName()), resumePoint});
        ++downloader.fileCount;
        // Only the rest counts: a bundle of 1000 bytes with a resume point of 400 adds 600.
        downloader.byteCount += jobs.back().BytesToFetch();
    }
    // The function holds the store itself, so it can be run after the package has let go of it.
    downloader.run = [self = std::static_pointer_cast<HostStore>(shared_from_this()), jobs = std::move(jobs),
                      options](const DownloadCallbacks& callbacks) {
        return self->InTurn([=] { return self->Download(jobs, options, callbacks); });
    };
    return downloader;
}

Path HostStore::Locate(const BundleInfo& bundle) {
    if (IsBuiltIn(bundle)) return BundleStore::Locate(bundle);
    if (cache_->Has(bundle)) return cache_->PathOf(bundle);
    throw FileNotFoundError("bundle {} of {} is not downloaded, or has been damaged since", bundle.name,
                            PackageName());
}

void HostStore::OnDamaged(const BundleInfo& bundle) {
    cache_->Evict(bundle);
}

bool HostStore::IsBuiltIn(const BundleInfo& bundle) const {
    // The checksum is padded to eight digits: 0x1a2b is asked for as "00001a2b".
    return mode_.builtIn->Query(PackageName(), bundle.FileName(), fmt::format("{:08x}", bundle.checksum));
}

bool HostStore::IsOnDevice(const BundleInfo& bundle) const {
    return cache_->Has(bundle) || IsBuiltIn(bundle);
}

std::array<std::string, 2> HostStore::AddressesOf(const std::string& fileName) const {
    return {mode_.remote->GetRemoteMainURL(fileName), mode_.remote->GetRemoteFallbackURL(fileName)};
}

Task<> HostStore::Fetch(std::string fileName, std::string query, std::size_t limit, Seconds timeout,
                        std::function<Task<>(std::string)> accept) {
    std::string failure;
    for (const std::string& url : AddressesOf(fileName)) {
        try {
            // Accepting is part of the try. A manifest that arrives whole but fails its check at
            // the main address is therefore fetched again from the fallback, and `accept` can be
            // called twice.
            co_await accept(co_await FetchText(url + query, limit, timeout));
            co_return;
        } catch (const Error& error) {
            failure = error.Message();
        }
    }
    // The message is that of the last address tried; the first one's is overwritten.
    throw IoError("cannot download {}: {}", fileName, failure);
}

Task<HostStore::SignedManifestPtr> HostStore::Verify(std::string text,
                                                     std::optional<std::string> version) const {
    return ThreadPool::Run([text = std::move(text), version = std::move(version), package = PackageName(),
                            key = publicKey_]() mutable {
        // The manifest owns its strings, so the text can be moved away once it is parsed.
        Manifest manifest = Manifest::ParseSigned(text, key);
        RequirePackage(manifest, package);
        if (version) RequireVersion(manifest, *version);
        return std::make_shared<const SignedManifest>(std::move(manifest), std::move(text));
    });
}

// Nothing changes before the check has succeeded: if Verify throws, the version in force and
// toSave_ stay as they were.
Task<> HostStore::Accept(std::string text, std::optional<std::string> version, bool saveVersion) {
    const SignedManifestPtr verified = co_await Verify(std::move(text), std::move(version));
    // Both pointers share one owner, so the signed text lives as long as its manifest is in use.
    PutInForce({verified, &verified->manifest});
    toSave_ = saveVersion ? verified : nullptr;
}

Task<> HostStore::Download(std::vector<DownloadJob> jobs, DownloadOptions options,
                           DownloadCallbacks callbacks) {
    co_await DownloadQueue::Run(cache_, std::move(jobs), options, std::move(callbacks));
    // One that is open may be the damaged file whose place the download has taken.
    CloseBundles();
    // Called directly, because Download already runs within its turn. Another InTurn here would
    // wait for a turn that cannot end before it.
    co_await SettleCache();
}

Task<> HostStore::SettleCache() {
    const auto isOnDevice = [this](const BundleInfo& bundle) { return IsOnDevice(bundle); };
    // A copy, since an update can replace toSave_ while this coroutine is suspended. What is
    // checked, written and recorded as saved must be the same version.
    const SignedManifestPtr version = toSave_;
    try {
        if (version && std::ranges::all_of(version->manifest.Bundles(), isOnDevice)) {
            co_await ThreadPool::Run([cache = cache_, version] { cache->SaveManifest(version->text); });
            saved_ = {version, &version->manifest};
        }
        // This has to follow the save. With version 1 saved and version 2 in force but one bundle
        // short, saved_ is still version 1 and the files of both are kept; once version 2 is
        // complete, those that only version 1 needs can go.
        co_await ThreadPool::Run([cache = cache_, saved = saved_, inForce = InForce()] {
            cache->KeepOnly({saved.get(), inForce.get()});
        });
    } catch (const IoError& error) {
        // No content is lost by it, so this is no reason to keep the player out. The next update tries again.
        Log::Error("[Packages] cannot put the cache of {} in order: {}", PackageName(), error.Message());
    }
}

Task<> HostStore::InTurn(std::function<Task<>()> work) {
    const CompletionSource<> turn;
    // The exchange puts this turn at the end of the line before the coroutine waits for the one
    // ahead, so a later caller queues behind this one.
    co_await std::exchange(lastTurn_, turn.GetTask());
    try {
        co_await work();
    } catch (...) {
        // The turn ends on failure too, or all later work would wait for good. The error goes to
        // this caller alone.
        turn.Complete();
        throw;
    }
    turn.Complete();
}

}  // namespace overture::engine
