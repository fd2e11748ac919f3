#include <algorithm>
#include <cstring>
#include <utility>

#include <fcntl.h>

#include "DownloadFloor.h"
#include "Harness.h"
#include "engine/base/Hash.h"
#include "engine/packages/DownloadCache.h"
#include "engine/packages/Packages.h"
#include "support/Nginx.h"
#include "support/Process.h"
#include "support/Publisher.h"
#include "support/TestGame.h"

namespace overture::bench {
namespace {

using namespace engine;

constexpr std::size_t kFileSize = 256 << 10;
constexpr Seconds kTimeout{60};
/// As many as the thread pool has at most, which writes and hashes our downloads.
constexpr int kHashThreads = 4;

/// Version "N" of N bundles of noise, put on the server by hand, since packing them would take longer than
/// the benchmark. Each begins with its number, so that no two are the same, and those of a smaller version
/// are those of the larger one too.
Manifest PublishNoise(const test::Publisher& publisher, int fileCount) {
    static const std::string noise = test::Noise(kFileSize, 1);
    CreateFolder(publisher.ServerFolder());
    std::vector<BundleInfo> bundles;
    for (int i = 0; i < fileCount; ++i) {
        std::string bytes = noise;
        std::memcpy(bytes.data(), &i, sizeof i);
        BundleInfo bundle{.name = fmt::format("{}.zip", i),
                          .hash = ToHex(Hash(HashKind::Sha256, AsBytes(bytes))),
                          .size = std::ssize(bytes)};
        const Path file = publisher.ServerFolder() / bundle.FileName();
        if (!IsFile(file)) FileDescriptor(file, O_WRONLY | O_CREAT).Write(AsBytes(bytes));
        bundles.push_back(std::move(bundle));
    }
    Manifest manifest(test::Publisher::kPackage, std::to_string(fileCount), std::move(bundles));
    publisher.Announce(manifest);
    return manifest;
}

/// Whether the folder holds every bundle of the version, each with the bytes that the manifest names.
bool HoldsAll(const Path& folder, const Manifest& manifest) {
    return std::ranges::all_of(manifest.Bundles(), [&](const BundleInfo& bundle) {
        const Path file = folder / bundle.FileName();
        return IsFile(file) && ToHex(Hash(HashKind::Sha256, ReadFile(file))) == bundle.hash;
    });
}

/// Fetches every file of the version into an empty cache.
Contender Ours(test::TestGame& game, Package& package, const Manifest& manifest,
               const std::string& serverUrl) {
    return {
        .run = [&] { game.Await(package.CreateDownloader({}).run({})); },
        .prepare =
            [&, fileCount = std::ssize(manifest.Bundles())] {
                ClearDownloadCache();
                game.Await(package.Initialize(test::HostAt(serverUrl)));
                game.Await(package.UpdateManifest(manifest.Version(), true, kTimeout));
                Require(package.CreateDownloader({}).fileCount == fileCount, "every file is still to fetch");
            },
    };
}

/// Ours against the same files fetched with curl into a folder.
void CompareWithCurl(std::string_view name, test::TestGame& game, Package& package, const Manifest& manifest,
                     const std::string& serverUrl, Seconds budget) {
    const test::TemporaryFolder folder;
    std::string urls;
    for (const BundleInfo& bundle : manifest.Bundles()) {
        urls += fmt::format("url = {}/{}\n", serverUrl, bundle.FileName());
    }
    ReplaceFile(folder / "urls", urls);
    const Contender curl{
        .run =
            [&] {
                test::RunProgram({"curl", "--parallel", "--parallel-max", "10", "--silent", "--fail",
                                  "--noproxy", "*", "--remote-name-all", "--create-dirs", "--output-dir",
                                  folder / "files", "--config", folder / "urls"});
            },
        .prepare = [&] { RemoveFolder(folder / "files"); },
    };

    Compare(name, Ours(game, package, manifest, serverUrl), "curl", curl, budget);
    Require(HoldsAll(DownloadCacheFolder() / package.Name(), manifest), "the cache holds every bundle");
    Require(HoldsAll(folder / "files", manifest), "curl has fetched every bundle");
}

/// Ours against the least that a correct update does with the same files, over as many connections and with
/// as many threads to hash on.
void CompareWithFloor(std::string_view name, test::TestGame& game, Package& package, const Manifest& manifest,
                      const std::string& serverUrl, Seconds budget) {
    const test::TemporaryFolder folder;
    std::vector<FloorFile> files;
    for (const BundleInfo& bundle : manifest.Bundles()) {
        files.push_back({.url = fmt::format("{}/{}", serverUrl, bundle.FileName()),
                         .name = bundle.FileName(),
                         .size = static_cast<std::size_t>(bundle.size),
                         .sha256 = bundle.hash});
    }
    const Contender floor{
        .run = [&] { FetchChecked(files, folder / "files", DownloadOptions{}.filesAtOnce, kHashThreads); },
        .prepare = [&] { RemoveFolder(folder / "files"); },
    };

    Compare(name, Ours(game, package, manifest, serverUrl), "libcurl", floor, budget);
    Require(HoldsAll(DownloadCacheFolder() / package.Name(), manifest), "the cache holds every bundle");
    Require(HoldsAll(folder / "files", manifest), "libcurl has fetched every bundle");
}

}  // namespace

void Run() {
    const test::Publisher publisher;
    const Manifest few = PublishNoise(publisher, 1000);
    const Manifest many = PublishNoise(publisher, 5000);
    const test::Nginx nginx(publisher.ServerFolder());

    test::TestGame game;
    publisher.ShipKey(System::GameFolder());
    Packages::Initialize();
    Package& package = Packages::Create(test::Publisher::kPackage);
    CompareWithCurl("download.many", game, package, few, nginx.Url(), Seconds(10));
    CompareWithCurl("download.many.5000", game, package, many, nginx.Url(), Seconds(10));
    CompareWithFloor("download.floor", game, package, few, nginx.Url(), Seconds(10));
    CompareWithFloor("download.floor.5000", game, package, many, nginx.Url(), Seconds(10));
}

}  // namespace overture::bench
