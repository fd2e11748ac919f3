/*
 * Runs updates against a real nginx instead of the test server: one with part of a file already in
 * the cache, and one of a gibibyte that must not be held in memory.
 */
#include <sys/resource.h>

#include "HostedPackage.h"
#include "support/Nginx.h"

namespace overture::test {
namespace {

using namespace engine;
using RealServer = HostedPackage;

// On Linux ru_maxrss counts KiB, hence the factor. It is a peak that never falls, so the
// difference of two calls is the growth beyond the earlier peak.
std::int64_t PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024;
}

TEST_F(RealServer, ServesAnUpdateAndTheRestOfAPartialFile) {
    const Publisher::Files files{{"a.bytes", Noise(300'000, 1)}, {"ui/b.txt", "b"}};
    const BundleInfo large = publisher.Publish("1.0.2", files).Bundles().front();
    // The cache starts with the first 123,456 bytes of the bundle, under the name of an unfinished
    // download.
    ReplaceFile(Cache() / (large.hash + ".partial"),
                ByteView(ReadFile(publisher.ServerFolder() / large.FileName())).first(123'456));

    const Nginx nginx(publisher.ServerFolder());
    Restart(HostAt(nginx.Url()));
    UpdateManifest();
    Download({.retries = 0});
    EXPECT_EQ(Main().Version(), "1.0.2");
    for (const auto& [path, content] : files) EXPECT_TRUE(Read(path) == content) << path;
}

TEST_F(RealServer, AGibibyteTakesLittleMemory) {
    const BundleInfo zeros{"zeros", "49bc20df15e412a64472421e13fe86ff1c5165e18b2afccf160d4dc19fe68a14",
                           1 << 30};
    publisher.Announce({Publisher::kPackage, "1", {zeros}});
    ReplaceFile(publisher.ServerFolder() / zeros.FileName(), "");
    std::filesystem::resize_file(publisher.ServerFolder() / zeros.FileName(), zeros.size);

    const Nginx nginx(publisher.ServerFolder());
    Restart(HostAt(nginx.Url()));
    UpdateManifest();
    // Taken once the manifest is loaded, so that the limit of 32 MiB below applies to the download
    // of 1024 MiB alone.
    const std::int64_t before = PeakMemory();
    Download({.retries = 0});
    const std::int64_t added = PeakMemory() - before;

    fmt::print("the download added {} KiB\n", added / 1024);
    EXPECT_LT(added, 32 << 20);
    EXPECT_TRUE(IsFile(Cache() / zeros.FileName()));
}

}  // namespace
}  // namespace overture::test
