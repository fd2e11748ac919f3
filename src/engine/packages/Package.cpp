/*
 * Gives access to the assets of one package through whichever store the play mode calls for.
 * Initialize has to finish before the other calls, since Store throws until then. A load resolves
 * an address to a path in the version in force, and Read then supplies the bytes. Asynchronous
 * loads fetch the main file first and leave it in readAhead_, where Read picks it up without
 * touching the store.
 */
#include "engine/packages/Package.h"

#include <array>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/packages/HostStore.h"
#include "engine/packages/PackageLayout.h"
#include "engine/packages/SimulatedStore.h"
#include "engine/packages/SpriteSheet.h"

namespace overture::engine {
namespace {

using StoreTask = Task<std::shared_ptr<PackageStore>>;

// The overloads take their arguments by value because they are coroutines: a reference could
// dangle once they are suspended.
StoreTask OpenStore(std::string package, SimulationMode mode) {
    co_return std::make_shared<SimulatedStore>(package, mode);
}

StoreTask OpenStore(std::string package, OfflineMode mode) {
    const auto store = std::make_shared<BundleStore>(package, mode.decryption);
    store->UseBuiltInVersion();
    co_return store;
}

StoreTask OpenStore(std::string package, HostMode mode) {
    const auto store = std::make_shared<HostStore>(package, mode);
    co_await store->Open();
    co_return store;
}

}  // namespace

Package::Package(std::string_view name) : name_(PackageLayout::RequirePlainName(name, "package name")) {}

Task<> Package::Initialize(PlayMode mode) {
    // The store is assigned after it has opened, so a failure leaves the former one in place.
    store_ = co_await std::visit([this](const auto& chosen) { return OpenStore(name_, chosen); }, mode);
    ReleaseAll();
}

std::string Package::Version() const {
    const auto& manifest = Store()->InForce();
    return manifest ? manifest->Version() : "";
}

Task<std::string> Package::RequestVersion(bool appendTimestamp, Seconds timeout) {
    // This copy keeps the store alive across the wait, even if Initialize replaces store_
    // meanwhile.
    const std::shared_ptr<PackageStore> store = Store();
    co_return co_await store->RequestVersion(appendTimestamp, timeout);
}

Task<> Package::UpdateManifest(std::string version, bool saveVersion, Seconds timeout) {
    const std::shared_ptr<PackageStore> store = Store();
    co_await store->UpdateManifest(std::move(version), saveVersion, timeout);
    ReleaseAll();
}

Downloader Package::CreateDownloader(DownloadOptions options) {
    // With no place for a transfer, a queue with jobs could not begin one.
    if (options.filesAtOnce < 1) throw ArgumentError("cannot download {} files at once", options.filesAtOnce);
    return Store()->CreateDownloader(options);
}

std::shared_ptr<Asset> Package::LoadAsset(std::string_view address) {
    // No extensions are tried here, because no type was asked for: the type follows from the file
    // that the address finds.
    const std::optional<std::string> path = Resolve(address, {});
    const Type* type = path ? AssetFormat::TypeOfFile(*path) : nullptr;
    return type ? *kept_.insert(Load(*type, *path)).first : nullptr;
}

std::shared_ptr<Sprite> Package::LoadSprite(std::string_view address, std::string_view name) {
    std::vector<std::string> extensions = AssetFormat::Of(TypeOf<Sprite>()).extensions;
    // The sheet's extension goes first, so where a sheet and a single image share an address
    // without extension, the sheet is found.
    extensions.emplace(extensions.begin(), SpriteSheet::kExtension);
    const std::optional<std::string> path = Resolve(address, extensions);
    if (!path) return nullptr;

    if (const auto sheet = Load<SpriteSheet>(*path)) {
        kept_.insert(sheet);
        return sheet->Find(name);
    }
    auto sprite = Load<Sprite>(*path);
    kept_.insert(sprite);
    // A single image has one sprite, which is returned only under its own name.
    return sprite && sprite->Name() == name ? sprite : nullptr;
}

Task<std::shared_ptr<Asset>> Package::LoadAssetAsync(const Type* type, std::string address,
                                                     bool wantedLater) {
    const std::optional<std::string> path = Resolve(address, AssetFormat::Of(*type).extensions);
    if (!path) co_return nullptr;

    readAhead_ = co_await ReadAhead(*path, wantedLater);
    // Clears what the load did not take, also when it throws. Nothing suspends between filling the
    // slot and the end of the load, so two loads cannot mix up their contents.
    const ScopeExit drop([this] { readAhead_ = {}; });
    co_return Load(*type, *path);
}

SceneHandle Package::LoadScene(std::string address, SceneMode mode) {
    // Called for its check alone, so that an uninitialised package throws here at once and not
    // later through the handle.
    Store();
    return SceneHandle(OpenScene(std::move(address), mode));
}

Task<Ref<Scene>> Package::OpenScene(std::string address, SceneMode mode) {
    const std::optional<std::string> path = Resolve(address, std::array{std::string(Scene::kExtension)});
    if (!path) throw FileNotFoundError("package {} has no scene {}", name_, address);

    readAhead_ = co_await ReadAhead(*path, /*wantedLater=*/false);
    const ScopeExit drop([this] { readAhead_ = {}; });
    co_return Scene::Load(*this, *path, mode);
}

Task<Package::ReadAheadFile> Package::ReadAhead(std::string path, bool wantedLater) {
    const std::shared_ptr<PackageStore> store = store_;
    const std::shared_ptr<const Manifest> manifest = store->InForce();
    // The path must be one that Resolve has just found in this version, as the result is not
    // checked for null. Holding the manifest keeps the entry valid during the wait.
    std::shared_ptr<Bytes> content = co_await store->ReadAhead(*manifest->FindPath(path), wantedLater);
    // Another version may have come into force meanwhile.
    co_return {std::move(path), manifest == store_->InForce() ? std::move(content) : nullptr};
}

std::optional<Bytes> Package::Read(const std::string& path) {
    // A match empties the slot, so the bytes are handed out once and a second read goes to the
    // store.
    if (readAhead_.content && readAhead_.path == path)
        return std::move(*std::exchange(readAhead_, {}).content);

    const auto& manifest = Store()->InForce();
    const Manifest::Entry* file = manifest ? manifest->FindPath(path) : nullptr;
    if (!file) return std::nullopt;
    return store_->Read(*file);
}

// The address as given wins over any extension, and extensions are tried in order. The result is a
// copy of the path in the manifest's own letter case, so it outlives a change of version.
std::optional<std::string> Package::Resolve(std::string_view address,
                                            std::span<const std::string> extensions) const {
    const auto& manifest = Store()->InForce();
    if (!manifest) return std::nullopt;

    const Manifest::Entry* file = manifest->FindAddress(address);
    for (auto extension = extensions.begin(); !file && extension != extensions.end(); ++extension) {
        file = manifest->FindAddress(std::string(address) + *extension);
    }
    return file ? std::optional(file->path) : std::nullopt;
}

// The reference is to the member itself, so a caller that suspends must copy the pointer first.
const std::shared_ptr<PackageStore>& Package::Store() const {
    if (!store_) throw InvalidOperationError("package {} is not initialised", name_);
    return store_;
}

}  // namespace overture::engine
