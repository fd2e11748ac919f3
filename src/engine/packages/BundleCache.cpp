/*
 * Decides which downloaded bundles may be used, by keeping a stamp of size and change time for
 * files that were hashed here or admitted after a download. `CheckAll` fills this table from what
 * earlier runs left, `Admit` adds to it and `Evict` takes out. `Has` then compares the stamp with
 * the file as it stands. The mutex guards the table alone and file work runs outside it, so the
 * order of steps within a method matters.
 */
#include "engine/packages/BundleCache.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "engine/base/FolderListing.h"
#include "engine/base/Hash.h"
#include "engine/base/Log.h"
#include "engine/base/SetAside.h"
#include "engine/task/ThreadPool.h"

namespace overture::engine {
namespace {

constexpr std::string_view kSavedManifest = "saved.manifest";

/// Whether the cache gives a file of its own that name.
bool IsNamedAsOurs(const Path& path) {
    const Path extension = path.extension();
    return path.filename() == kSavedManifest || extension == BundleInfo::kExtension ||
           extension == BundleCache::kPartialExtension;
}

bool IsNamedByItsHash(const Path& file) {
    try {
        Hasher hasher(HashKind::Sha256);
        hasher.AddFile(FileDescriptor(file, O_RDONLY));
        return ToHex(hasher.Finish()) == file.stem();
    } catch (const IoError&) {
        // A file that cannot be read counts as a mismatch, so `Check` deletes it like a damaged
        // one.
        return false;
    }
}

}  // namespace

Task<> BundleCache::CheckAll() {
    SetAsideUnlessFolder(folder_, "[Packages]");
    // Folders are listed too, since one may bear the name of a bundle and has to be set aside.
    std::vector<Path> entries = ListFolders(folder_, SearchOption::TopDirectoryOnly);
    std::ranges::move(ListFiles(folder_, SearchOption::TopDirectoryOnly), std::back_inserter(entries));

    std::vector<Task<>> checks;
    for (const Path& entry : entries) {
        if (!IsNamedAsOurs(entry) || SetAsideUnlessFile(entry, "[Packages]")) continue;
        // Partial files stop here: their content is not whole, so the hash would not match and
        // `Check` would delete what can still be resumed.
        if (entry.extension() != BundleInfo::kExtension) continue;
        checks.push_back(ThreadPool::Run([self = shared_from_this(), entry] { self->Check(entry); }));
    }
    for (const Task<>& check : checks) co_await check;
}

void BundleCache::Check(const Path& file) {
    // Taken first, so that a write during the hashing spoils it.
    const std::optional<Stamp> stamp = StampOf(file);
    if (IsNamedByItsHash(file)) {
        Trust(file, stamp);
    } else {
        Log::Warning("[Packages] {} is damaged and will be fetched again", file.filename().string());
        unlink(file.c_str());
    }
}

bool BundleCache::Has(const BundleInfo& bundle) const {
    std::unique_lock lock(mutex_);
    const auto found = trusted_.find(bundle.hash);
    if (found == trusted_.end()) return false;
    // Copied under the lock, since another thread may erase or replace the entry once it is
    // released.
    const Stamp stamp = found->second;
    lock.unlock();
    // A missing file has no stamp and so compares unequal, which makes the answer false.
    return stamp.size == bundle.size && StampOf(PathOf(bundle)) == stamp;
}

std::int64_t BundleCache::ResumePoint(const BundleInfo& bundle) const {
    const std::optional<Stamp> partial = StampOf(PartialPathOf(bundle));
    if (!partial || partial->size > bundle.size) return 0;
    // Of 1000 bytes, a partial file of 400 resumes at 400 and one of 1000 at 999; one of 1200 has
    // already given 0 above.
    return std::min(partial->size, bundle.size - 1);
}

std::set<std::string> BundleCache::PartialHashes() const {
    std::set<std::string> hashes;
    for (const Path& file : ListFiles(folder_, SearchOption::TopDirectoryOnly)) {
        if (file.extension() == kPartialExtension) hashes.insert(file.stem());
    }
    return hashes;
}

void BundleCache::Admit(const BundleInfo& bundle) {
    const Path file = PathOf(bundle);
    RenameFile(PartialPathOf(bundle), file);
    // Stamped after the rename, which may itself move the change time; an earlier stamp might then
    // never match in `Has`.
    Trust(file, StampOf(file));
}

void BundleCache::Evict(const BundleInfo& bundle) {
    unlink(PathOf(bundle).c_str());
    const std::scoped_lock lock(mutex_);
    trusted_.erase(bundle.hash);
}

std::optional<std::string> BundleCache::SavedManifest() const {
    try {
        return std::string(AsText(ReadFile(folder_ / kSavedManifest)));
    } catch (const IoError&) {
        return std::nullopt;
    }
}

void BundleCache::SaveManifest(const std::string& text) {
    // A manifest that is absent or unreadable compares unequal to any text, so it is written anew.
    if (SavedManifest() != text) ReplaceFile(folder_ / kSavedManifest, text);
}

void BundleCache::KeepOnly(std::initializer_list<const Manifest*> versions) {
    // The versions outlive the call, and a version may have thousands of bundles.
    std::unordered_set<std::string_view> hashes;
    for (const Manifest* version : versions) {
        if (!version) continue;
        for (const BundleInfo& bundle : version->Bundles()) hashes.insert(bundle.hash);
    }
    for (const Path& file : ListFiles(folder_, SearchOption::TopDirectoryOnly)) {
        // The stem drops the extension, so `ab12.partial` is kept or removed by the same hash as
        // the whole bundle. Entries in `trusted_` may stay behind, as `Has` looks for the file as
        // well.
        if (file.filename() != kSavedManifest && !hashes.contains(file.stem().native())) RemoveFile(file);
    }
}

std::optional<BundleCache::Stamp> BundleCache::StampOf(const Path& file) {
    struct stat status{};
    if (stat(file.c_str(), &status) != 0) return std::nullopt;
    return Stamp{status.st_size, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

void BundleCache::Trust(const Path& file, std::optional<Stamp> stamp) {
    // Without a stamp there is nothing to compare later, so the file stays uncached.
    if (!stamp) return;
    const std::scoped_lock lock(mutex_);
    trusted_.insert_or_assign(file.stem(), *stamp);
}

}  // namespace overture::engine
