/*
 * Downloads the bundles of a hosted package from a server that cuts, corrupts, stalls or refuses,
 * and checks the ranges asked for, the progress reported and the files left in the cache. The
 * fixture publishes a package, restarts and updates the manifest, so that the bundles are known
 * but still to fetch. Quirks given a count are used up request by request in the order they were
 * set, which lets a test script each try.
 */
#include <thread>

#include "HostedPackage.h"
#include "engine/packages/DownloadQueue.h"
#include "engine/packages/PartialBundle.h"

namespace overture::test {
namespace {

using namespace engine;
using namespace testing;
using namespace std::chrono_literals;

class Downloads : public HostedPackage {
protected:
    /// Makes the package one bundle of about 100 kB that is still to fetch.
    void PublishOne() {
        bundle = publisher.Publish("1", {{"a.bytes", content}}).Bundles().front();
        path = "/" + bundle.FileName();
        Restart();
        UpdateManifest();
        // Has to come last: the manifest update also asks the server, and its requests would spoil
        // the ranges and counts that the tests compare.
        server.ForgetRequests();
    }

    void PublishMany(int count) {
        Publisher::Files files;
        // The index is the seed, so the files differ from one another and a test can make the same
        // bytes again to compare.
        for (int i = 0; i < count; ++i) files[fmt::format("{}.bytes", i)] = Noise(2000, i);
        publisher.Publish("1", files);
        Restart();
        UpdateManifest();
        server.ForgetRequests();
    }

    std::vector<std::string> Ranges() const {
        std::vector<std::string> ranges;
        // A request without the header yields an empty string, so "" in an expected list stands
        // for a request for the whole file.
        for (ServedRequest& request : server.Requests()) ranges.push_back(request.headers["range"]);
        return ranges;
    }

    /// Checks each report against the one before.
    DownloadCallbacks Watch() {
        // Starts from zero for each run that is watched. The callback writes to the fixture, which
        // therefore has to outlive the run.
        last = {};
        return {.onProgress = [this](const DownloadProgress& now) {
            EXPECT_THAT(now.doneBytes, AllOf(Ge(last.doneBytes), Le(now.totalBytes)));
            EXPECT_THAT(now.doneFiles, AllOf(Ge(last.doneFiles), Le(now.totalFiles)));
            last = now;
        }};
    }

    const std::string content = Noise(100'000, 7);
    BundleInfo bundle;
    std::string path;
    DownloadProgress last;
};

TEST_F(Downloads, ResumeByRangeWithinARunAndAfterARestart) {
    PublishOne();
    // Both tries are cut after 10,000 bytes. The first covers 0 to 10,000 and the retry goes on to
    // 20,000, which is where the run after the restart begins.
    server.Misbehave(path, {.cutAt = 10'000}, 2);
    EXPECT_THAT([&] { Download({.retries = 1}); }, Fails<IoError>(bundle.FileName()));
    EXPECT_THAT(Ranges(), ElementsAre("", "bytes=10000-"));

    Restart();
    UpdateManifest();
    server.ForgetRequests();
    const std::int64_t left = bundle.size - 20'000;
    EXPECT_EQ(Main().CreateDownloader({}).byteCount, left);
    Download({}, Watch());
    EXPECT_THAT(Ranges(), ElementsAre("bytes=20000-"));
    // A resumed run counts only what was left to fetch, not the size of the bundle.
    EXPECT_EQ(last, (DownloadProgress{1, 1, left, left}));
    EXPECT_EQ(Read("a.bytes"), content);
}

TEST_F(Downloads, ARunResumesWhatAnEarlierRunOfTheSameDownloaderLeft) {
    PublishOne();
    server.Misbehave(path, {.cutAt = 10'000}, 1);
    // Without retries each run makes a single request, so the second range can only come from the
    // second run.
    const Downloader downloader = Main().CreateDownloader({.retries = 0});
    EXPECT_THAT([&] { game.Await(downloader.run({})); }, Fails<IoError>(bundle.FileName()));
    game.Await(downloader.run({}));
    EXPECT_THAT(Ranges(), ElementsAre("", "bytes=10000-"));
    EXPECT_EQ(Read("a.bytes"), content);
}

TEST_F(Downloads, StartOverWhenRangesAreIgnoredOrWhatWasKeptIsBad) {
    PublishOne();
    // The first try keeps 60,000 bytes with a bad one among them. The second completes the file,
    // which fails its check, so the third starts from nothing and is cut at 30,000. The fourth
    // asks for the rest but gets the whole file. Watch requires that the progress reported never
    // falls through all of this.
    server.Misbehave(path, {.corruptAt = 5, .cutAt = 60'000}, 1);
    server.Misbehave(path, {}, 1);
    server.Misbehave(path, {.cutAt = 30'000}, 1);
    server.Misbehave(path, {.ignoreRange = true}, 1);
    Download({}, Watch());
    EXPECT_THAT(Ranges(), ElementsAre("", "bytes=60000-", "", "bytes=30000-"));
    EXPECT_EQ(last, (DownloadProgress{1, 1, bundle.size, bundle.size}));
    EXPECT_EQ(Read("a.bytes"), content);
}

TEST_F(Downloads, TheLastTryAsksForTheWholeFileWhenEveryRangeWasRejected) {
    PublishOne();
    server.Misbehave(path, {.cutAt = 10'000}, 1);
    // Without a count the quirk stays, so both downloads fail on every try while the 10,000 bytes
    // of the first one are kept.
    server.Misbehave(path, {.status = 503});
    EXPECT_THAT([&] { Download(); }, Fails<IoError>("503"));
    EXPECT_THAT([&] { Download(); }, Fails<IoError>("503"));

    server.Behave();
    server.ForgetRequests();
    server.Misbehave([](const ServedRequest& request) {
        // Refuses whatever carries a range and serves the rest normally. Three tries are lost that
        // way before the fourth and last asks for the whole file.
        return Quirk{.status = request.headers.contains("range") ? 501 : 0};
    });
    Download({}, Watch());
    EXPECT_THAT(Ranges(), ElementsAre("bytes=10000-", "bytes=10000-", "bytes=10000-", ""))
        << "the outage has cost no progress";
    EXPECT_EQ(Read("a.bytes"), content);
}

TEST_F(Downloads, AWrongAnswerCostsNoProgressAndNeverEntersTheCache) {
    PublishOne();
    // One quirk for each of the four tries: a cut, a page of the wrong content, an outage, and a
    // file one byte too long. The later tries all ask from byte 10,000, so none of the wrong
    // answers has touched the part that was kept.
    server.Misbehave(path, {.cutAt = 10'000}, 1);
    server.Misbehave(path, {.content = "<html>Please log in</html>", .ignoreRange = true}, 1);
    server.Misbehave(path, {.status = 503}, 1);
    server.Misbehave(path, {.content = std::string(bundle.size + 1, 'x')});

    std::vector<std::string> errors;
    const auto onError = [&](const std::string& file, const std::string& error) {
        errors.push_back(file + " " + error);
        // An exception from the callback is logged, and the download still fails with its own
        // error.
        throw Error("a failing callback");
    };
    EXPECT_THAT([&] { Download({}, {.onError = onError}); }, Fails<IoError>("where the manifest says"));
    // One report for the file, although four tries went wrong.
    EXPECT_THAT(errors, ElementsAre(StartsWith(bundle.FileName() + " the server has")));
    EXPECT_EQ(game.Logged().Count("a failing callback"), 1);
    EXPECT_THAT(Ranges(), ElementsAre("", "bytes=10000-", "bytes=10000-", "bytes=10000-"));
    EXPECT_THAT(FilesIn(Cache()), ElementsAre(bundle.hash + ".partial"));
}

TEST_F(Downloads, AnAnswerOfNoStatedLengthIsCutOffAtTheDeclaredSize) {
    PublishOne();
    BundleCache cache(Cache());
    PartialBundle file(cache, bundle, 0);
    file.Expect({.status = 200});
    // Exactly the declared size is accepted. One byte more throws and empties the partial file.
    file.Append(Bytes(bundle.size));
    EXPECT_THAT([&] { file.Append(Bytes(1)); }, Fails<IoError>("more than"));
    EXPECT_EQ(std::filesystem::file_size(cache.PartialPathOf(bundle)), 0U);
}

TEST_F(Downloads, TheTimeOutIsForStallsAndNotForSlowFiles) {
    PublishOne();
    server.Misbehave(path, {.stallAt = 1000}, 1);
    EXPECT_THAT([&] { Download({.retries = 0, .timeout = 200ms}); }, Fails<IoError>());

    // About 100,000 bytes at 30,000 a second take over 3 s. That exceeds the time-out of 2 s, but
    // the transfer never stands still that long.
    server.Misbehave(path, {.bytesPerSecond = 30'000});
    const double start = Clock::RealNow();
    Download({.retries = 0, .timeout = 2s});
    EXPECT_GT(Clock::RealNow() - start, 2);
}

TEST_F(Downloads, KeepTheConcurrencyAndStopAllWhenOneFileHasFailed) {
    PublishMany(8);
    server.Misbehave("/", {.stallAt = 100}, 2);
    server.Misbehave("/", {.status = 404});
    EXPECT_THAT([&] { Download({.filesAtOnce = 3, .retries = 2}); }, Fails<IoError>("404"));
    // Two stalled files hold two of the three places. The third file gets 404 on its first try and
    // two retries, which makes 2 + 3 requests, and none of the other five files is begun.
    EXPECT_EQ(server.RequestCount(), 2 + 3);
}

TEST_F(Downloads, GoOnWithoutFrames) {
    PublishMany(25);
    const Task<> run = Main().CreateDownloader({.filesAtOnce = 2}).run({});
    const double deadline = Clock::RealNow() + 60;
    // The game is not stepped in this loop, so the run has to move from file to file without the
    // main thread. A new downloader counts the files still missing, and the deadline keeps a
    // failure from hanging the test.
    while (Main().CreateDownloader({}).fileCount > 0 && Clock::RealNow() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(Main().CreateDownloader({}).fileCount, 0);
    game.Await(run);
}

TEST_F(Downloads, TwoRunsAtOnceFetchEachFileOnce) {
    PublishMany(5);
    // Started but not awaited, so the second run overlaps it and has to share its files instead of
    // asking for them again.
    const Task<> first = Main().CreateDownloader({}).run({});
    Download({}, Watch());
    game.Await(first);
    EXPECT_EQ(last.doneBytes, last.totalBytes);
    EXPECT_EQ(server.RequestCount(), 5);
}

TEST_F(Downloads, CountBeyondFourGibibytes) {
    // 5 GiB is more than 32 bits can count. The files are only announced in the manifest, so their
    // content need not exist.
    constexpr std::int64_t kSize = 5LL << 30;
    publisher.Announce(
        {Publisher::kPackage, "1", {{"a", std::string(64, 'a'), kSize}, {"b", std::string(64, 'b'), kSize}}});
    Restart();
    UpdateManifest();
    EXPECT_EQ(Main().CreateDownloader({}).byteCount, 2 * kSize);

    const Path partial = Cache() / (std::string(64, 'a') + ".partial");
    ReplaceFile(partial, "");
    // Gives the file its length without writing the data. With 7 bytes left of one bundle and all
    // of the other, kSize + 7 remain.
    std::filesystem::resize_file(partial, kSize - 7);
    EXPECT_EQ(Main().CreateDownloader({}).byteCount, kSize + 7);
}

TEST_F(Downloads, ReportProgressBeyondFourGibibytes) {
    // The same mebibyte over and over, which only the first job has to fetch.
    bundle = publisher.Publish("1", {{"a.bytes", Noise(1 << 20, 1)}}).Bundles().front();
    // 5000 times about one mebibyte is some 5.2 billion bytes, past the 4,294,967,296 where a
    // 32-bit count would wrap.
    const DownloadJob job{std::make_shared<BundleInfo>(bundle), {server.Url("/" + bundle.FileName())}};
    game.Await(DownloadQueue::Run(std::make_shared<BundleCache>(Cache()), std::vector(5000, job),
                                  {.filesAtOnce = 1}, Watch()));
    EXPECT_EQ(last, (DownloadProgress{5000, 5000, 5000 * bundle.size, 5000 * bundle.size}));
}

TEST_F(Downloads, JobsOfTheSameBundleFetchItOnce) {
    PublishOne();
    const DownloadJob job{std::make_shared<BundleInfo>(bundle), {server.Url(path)}};
    game.Await(DownloadQueue::Run(std::make_shared<BundleCache>(Cache()), std::vector(30, job), {}, Watch()));
    // Each of the 30 jobs counts in full towards the progress, though a single request served them
    // all.
    EXPECT_EQ(last, (DownloadProgress{30, 30, 30 * bundle.size, 30 * bundle.size}));
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_THAT(game.Logged().Errors(), IsEmpty());
}

TEST_F(Downloads, AFileThatFailsItsCheckIsFetchedAgainAfterOthersHaveTakenItsPlace) {
    PublishMany(6);
    server.Misbehave("/", {.corruptAt = 1000});
    EXPECT_THAT([&] { Download({.filesAtOnce = 2, .retries = 1}); }, Fails<IoError>("hash"));
    // What has failed its check may stay only under the name of an unfinished file.
    EXPECT_THAT(FilesIn(Cache()), Each(EndsWith(".partial")));

    // A request of the failed run that the server has still to read would count as one of the next.
    server.Stop();
    server.Start();
    server.Behave();
    server.ForgetRequests();
    server.Misbehave("/", {.corruptAt = 1000}, 3);
    Download({.filesAtOnce = 2}, Watch());
    // Six files and one more request for each of the three damaged answers.
    EXPECT_EQ(server.RequestCount(), 6 + 3);
    EXPECT_EQ(last.doneFiles, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Read(fmt::format("{}.bytes", i)), Noise(2000, i));
}

TEST_F(Downloads, TheApplicationMayEndInTheMiddleAndKeepsWhatHasArrived) {
    PublishMany(4);
    server.Misbehave("/", {.stallAt = 100});
    // Nobody awaits this run any more, so the shutdown has to end it.
    Main().CreateDownloader({}).run(Watch()).Forget();
    // All four files have to reach their stall: 4 times 100 bytes. Stopping sooner would leave
    // some partial files shorter than checked below.
    game.StepUntil([&] { return last.doneBytes == 400; });
    game.Shutdown();
    // Being ended by the shutdown is not logged as a failed download.
    EXPECT_THAT(game.Logged().Errors(), IsEmpty());

    std::vector<std::uintmax_t> kept;
    for (const std::string& file : FilesIn(Cache())) {
        if (file.ends_with(".partial")) kept.push_back(std::filesystem::file_size(Cache() / file));
    }
    EXPECT_THAT(kept, ElementsAre(100, 100, 100, 100));
}

}  // namespace
}  // namespace overture::test
