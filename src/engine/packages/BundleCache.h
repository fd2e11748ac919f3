#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/base/Files.h"
#include "engine/packages/Manifest.h"
#include "engine/task/Task.h"

namespace overture::engine {

/// One package's folder in the download cache. Any thread, but for `CheckAll`.
///
/// Nothing in the folder is taken on trust: a bundle counts as cached only if this run of the application
/// has hashed it and its file has not changed since. That is also why no bundle needs a sync to the disk;
/// what a power failure leaves half written fails the next check like any other damage.
class BundleCache : public std::enable_shared_from_this<BundleCache> {
public:
    static constexpr std::string_view kPartialExtension = ".partial";

    explicit BundleCache(Path folder) : folder_(std::move(folder)) {}

    const Path& Folder() const { return folder_; }
    Path PathOf(const BundleInfo& bundle) const { return folder_ / bundle.FileName(); }
    Path PartialPathOf(const BundleInfo& bundle) const {
        return folder_ / (bundle.hash + std::string(kPartialExtension));
    }

    /// Hashes the bundles that earlier runs have left, on the thread pool, and removes the damaged ones.
    /// Before that, sets aside whatever stands where the folder or one of its files belongs and is not of
    /// that kind. Throws `IoError` when that cannot be done.
    Task<> CheckAll();

    bool Has(const BundleInfo& bundle) const;
    /// How much of a download that was broken off can be kept. Always less than the whole, so that there is
    /// a range left to ask for.
    std::int64_t ResumePoint(const BundleInfo& bundle) const;
    /// The hashes of the bundles that have a partial file in the folder now. Throws `IoError`.
    std::set<std::string> PartialHashes() const;

    /// Makes the partial file, whose size and hash the caller has checked, the cached one. Throws `IoError`.
    void Admit(const BundleInfo& bundle);
    void Evict(const BundleInfo& bundle);

    /// The text of the manifest that was saved last, if it can be read.
    std::optional<std::string> SavedManifest() const;
    /// Replaces the saved manifest whole or not at all. Throws `IoError`.
    void SaveManifest(const std::string& text);
    /// Removes all but the saved manifest and the bundles of these versions, whole or partial. A version may
    /// be null. Throws `IoError`.
    void KeepOnly(std::initializer_list<const Manifest*> versions);

private:
    /// Changes with every write to a file, and cannot be set back.
    struct Stamp {
        std::int64_t size, changeSeconds, changeNanoseconds;
        bool operator==(const Stamp&) const = default;
    };

    static std::optional<Stamp> StampOf(const Path& file);
    void Check(const Path& file);
    void Trust(const Path& file, std::optional<Stamp> stamp);

    const Path folder_;
    mutable std::mutex mutex_;
    /// By hash.
    std::map<std::string, Stamp> trusted_;
};

}  // namespace overture::engine
