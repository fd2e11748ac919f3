#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/packages/BundleCache.h"
#include "engine/packages/Downloader.h"

namespace overture::engine {

struct DownloadJob {
    std::shared_ptr<const BundleInfo> bundle;
    /// The main address and the fallback.
    std::array<std::string, 2> urls;
    /// The bytes that an earlier run has left. Progress counts only the others.
    std::int64_t resumePoint = 0;

    std::int64_t BytesToFetch() const { return bundle->size - resumePoint; }
};

/// Fetches bundles into the cache, so many at a time, until all are there or one has failed all its tries.
///
/// Each transfer is started by the end of another, on the thread pool once the file of the one that ended is
/// checked. The main thread only looks on, so the frame rate has no bearing on the speed.
class DownloadQueue : public std::enable_shared_from_this<DownloadQueue> {
public:
    /// Main thread only. Ends as `Downloader::run` does, and only once no transfer is left.
    static Task<> Run(std::shared_ptr<BundleCache> cache, std::vector<DownloadJob> jobs,
                      DownloadOptions options, DownloadCallbacks callbacks);

    DownloadQueue(std::shared_ptr<BundleCache> cache, std::vector<DownloadJob> jobs, DownloadOptions options);

private:
    class Sink;

    /// One try at one job.
    struct Attempt {
        std::size_t job;
        int number = 0;
        /// How many of the job's tries so far were answered with an error, or with another file or range.
        int wrongAnswers = 0;
    };
    struct Failure {
        std::string fileName, error;
    };
    struct Status {
        DownloadProgress progress;
        /// The jobs that are begun and not ended.
        int activeJobs = 0;
        std::optional<Failure> failure;
    };

    Status Look() const;

    void FillSlots();
    std::optional<std::size_t> TakeJob();
    void Begin(Attempt attempt);
    void Send(Attempt attempt, std::int64_t resumePoint);
    bool GivesUpOnRanges(Attempt attempt) const;
    void Advance(std::size_t job, std::int64_t size);
    void End(Attempt attempt, const std::optional<std::string>& error);
    void Count(std::size_t job);
    /// A buffer for a piece to write, empty and with room for a whole one.
    Bytes TakeBuffer();
    /// Keeps the memory of a written piece for the next one.
    void KeepBuffer(Bytes buffer);

    const std::shared_ptr<BundleCache> cache_;
    const std::vector<DownloadJob> jobs_;
    const DownloadOptions options_;

    mutable std::mutex mutex_;
    Status status_;
    std::size_t nextJob_ = 0;
    /// For each job, the most that it ever had. A try that starts over counts again when it gets past that.
    std::vector<std::int64_t> reached_;
    /// By job.
    std::map<std::size_t, TransferId> transfers_;
    /// The buffers of written pieces, no more than were ever in use at once.
    std::vector<Bytes> spareBuffers_;
};

}  // namespace overture::engine
