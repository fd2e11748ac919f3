#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/packages/Downloader.h"
#include "engine/packages/PlayMode.h"
#include "engine/packages/SceneHandle.h"
#include "engine/scene/AssetSource.h"

namespace overture::engine {

class PackageStore;
class Sprite;

/// A named, versioned body of content. `Packages` owns it until the application ends. Main thread only.
///
/// An address is a file's path in the content, or just its name if no other file has that name; letter case
/// does not matter. Whatever needs no server and reads only a little is done when its call returns.
/// All operations but the first two fail with `InvalidOperationError` until `Initialize` has succeeded.
class Package final : public AssetSource {
public:
    /// Throws `FormatError` for a name that could not be a folder's.
    explicit Package(std::string_view name);

    const std::string& Name() const { return name_; }

    /// Puts the version that the device already has in force. May be called again, with any mode; an attempt
    /// that fails changes nothing.
    Task<> Initialize(PlayMode mode);

    /// The version in force. Empty for a package in host mode that has never had one.
    std::string Version() const;
    /// The newest version that the server has. A time-out means no progress for that long.
    Task<std::string> RequestVersion(bool appendTimestamp, Seconds timeout);
    /// Puts that version in force, if its manifest is signed with the application's key. A version to be
    /// saved is the one that the next start begins with, from the moment when all its bundles are there.
    Task<> UpdateManifest(std::string version, bool saveVersion, Seconds timeout);
    /// Throws `ArgumentError` for options that would let nothing through, and `IoError` when the cache's
    /// folder cannot be looked into for what earlier runs have left.
    Downloader CreateDownloader(DownloadOptions options);

    /// The asset of the type that the file's extension stands for, or null when there is no such address.
    /// The package keeps it for the rest of the run.
    std::shared_ptr<Asset> LoadAsset(std::string_view address);
    /// One of the sprites of a `SpriteSheet`, or the one sprite of a picture, which has the file's name.
    /// Null when there is none of that name. The package keeps them for the rest of the run.
    std::shared_ptr<Sprite> LoadSprite(std::string_view address, std::string_view name);

    /// Null when there is no T at the address, whose extension may be left out. The pointer is the handle:
    /// once it is dropped, `ReleaseUnused` frees the asset.
    template <std::derived_from<Asset> T>
    Task<std::shared_ptr<T>> LoadAssetAsync(std::string address) {
        co_return std::static_pointer_cast<T>(
            co_await LoadAssetAsync(&TypeOf<T>(), std::move(address), /*wantedLater=*/false));
    }
    /// The same, for an asset that the caller needs only after other work of its own: however small the file,
    /// it is read off the main thread meanwhile.
    template <std::derived_from<Asset> T>
    Task<std::shared_ptr<T>> LoadAssetAheadAsync(std::string address) {
        co_return std::static_pointer_cast<T>(
            co_await LoadAssetAsync(&TypeOf<T>(), std::move(address), /*wantedLater=*/true));
    }

    /// A missing or faulty scene fails the handle.
    SceneHandle LoadScene(std::string address, SceneMode mode);

private:
    struct ReadAheadFile {
        std::string path;
        std::shared_ptr<Bytes> content;
    };

    std::optional<Bytes> Read(const std::string& path) override;

    const std::shared_ptr<PackageStore>& Store() const;
    /// The path of the file at the address, which may lack one of the extensions.
    std::optional<std::string> Resolve(std::string_view address,
                                       std::span<const std::string> extensions) const;
    Task<ReadAheadFile> ReadAhead(std::string path, bool wantedLater);
    Task<std::shared_ptr<Asset>> LoadAssetAsync(const Type* type, std::string address, bool wantedLater);
    Task<Ref<Scene>> OpenScene(std::string address, SceneMode mode);

    std::string name_;
    std::shared_ptr<PackageStore> store_;
    /// What `Read` is about to be asked for.
    ReadAheadFile readAhead_;
    std::set<std::shared_ptr<Asset>> kept_;
};

}  // namespace overture::engine
