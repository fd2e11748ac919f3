#include <algorithm>
#include <utility>

#include "Harness.h"
#include "engine/packages/DownloadCache.h"
#include "engine/packages/Packages.h"
#include "support/Nginx.h"
#include "support/Process.h"
#include "support/Publisher.h"
#include "support/TestGame.h"

namespace overture::bench {
namespace {

using namespace engine;

constexpr int kFileCount = 1000;
constexpr std::size_t kFileSize = 256 << 10;
constexpr Seconds kTimeout{60};

Manifest PublishNoise(const test::Publisher& publisher) {
    test::Publisher::Files files;
    // An archive is stored as it is, which spares the packing the attempt to deflate noise.
    for (int i = 0; i < kFileCount; ++i) files[fmt::format("{}.zip", i)] = test::Noise(kFileSize, i);
    return publisher.Publish("1", files);
}

bool HoldsAll(const Path& folder, const Manifest& manifest) {
    return std::ranges::all_of(manifest.Bundles(), [&](const BundleInfo& bundle) {
        const Path file = folder / bundle.FileName();
        return IsFile(file) && std::cmp_equal(file_size(file), bundle.size);
    });
}

}  // namespace

void Run() {
    const test::Publisher publisher;
    const Manifest manifest = PublishNoise(publisher);
    const test::Nginx nginx(publisher.ServerFolder());

    test::TestGame game;
    publisher.ShipKey(System::GameFolder());
    Packages::Initialize();
    Package& package = Packages::Create(test::Publisher::kPackage);
    const Contender ours{
        .run = [&] { game.Await(package.CreateDownloader({}).run({})); },
        .prepare =
            [&] {
                ClearDownloadCache();
                game.Await(package.Initialize(test::HostAt(nginx.Url())));
                game.Await(package.UpdateManifest("1", true, kTimeout));
                Require(package.CreateDownloader({}).fileCount == kFileCount, "every file is still to fetch");
            },
    };

    const test::TemporaryFolder folder;
    std::string urls;
    for (const BundleInfo& bundle : manifest.Bundles()) {
        urls += fmt::format("url = {}/{}\n", nginx.Url(), bundle.FileName());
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

    Compare("download.many", ours, "curl", curl, Seconds(10));
    Require(HoldsAll(DownloadCacheFolder() / package.Name(), manifest), "the cache holds every bundle");
    Require(HoldsAll(folder / "files", manifest), "curl has fetched every bundle");
}

}  // namespace overture::bench
