#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/packages/PackageStore.h"
#include "engine/packages/PlayMode.h"

namespace overture::engine {

/// Reads files out of bundles. On its own it knows only the built-in ones, which is the offline mode.
class BundleStore : public PackageStore {
public:
    BundleStore(std::string package, std::shared_ptr<const BundleDecryption> decryption);

    /// Puts the version that ships with the application in force. Throws `FileNotFoundError` without one.
    void UseBuiltInVersion();

    Bytes Read(const Manifest::Entry& file) override;
    Task<std::shared_ptr<Bytes>> ReadAhead(Manifest::Entry file, bool wantedLater) override;

protected:
    const std::string& PackageName() const { return package_; }
    bool HasBuiltInVersion() const;
    /// Makes the next reads open their files anew.
    void CloseBundles() { open_.clear(); }

    /// Throws when the bundle is not on the device.
    virtual Path Locate(const BundleInfo& bundle);
    virtual void OnDamaged(const BundleInfo& /*bundle*/) {}

private:
    struct OpenBundle {
        std::string hash;
        std::shared_ptr<Bundle> bundle;
        std::shared_ptr<FileStream> stream;
    };

    Path BuiltInFolder() const;

    std::shared_ptr<Bundle> Open(const BundleInfo& info);
    Task<std::shared_ptr<Bundle>> OpenAsync(const BundleInfo* info);
    std::shared_ptr<Bundle> FindOpen(const BundleInfo& info) const;
    std::shared_ptr<Bundle> KeepOpen(OpenBundle open);
    [[noreturn]] void ThrowDamaged(const Manifest::Entry& file, const std::string& reason);

    std::string package_;
    std::shared_ptr<const BundleDecryption> decryption_;
    /// The newest first.
    std::deque<OpenBundle> open_;
};

}  // namespace overture::engine
