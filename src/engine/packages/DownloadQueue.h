#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
/// Jobs of the same bundle fetch it once.
///
/// Each transfer is started by the end of another, on the transfer thread as soon as the answer of the one
/// that ended has arrived whole, so that the connection is idle neither while that file is written and
/// checked nor while the pool is busy with others; the new file is opened with its first write. No more
/// than twice as many files are begun and not yet checked as are fetched at once, which bounds the memory. A
/// try that fails keeps its place for the next. The main thread only looks on, so the frame rate has no
/// bearing on the speed.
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
        /// While its answer arrives, it holds one of the places of the files fetched at once.
        bool receiving = true;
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
    std::optional<Attempt> TakeAttempt();
    /// Frees the place of an attempt whose answer has arrived whole, for the next.
    void Received(Attempt& attempt);
    void Begin(Attempt attempt);
    void Send(Attempt attempt, std::int64_t resumePoint);
    bool GivesUpOnRanges(Attempt attempt) const;
    void Advance(std::size_t job, std::int64_t size);
    void End(Attempt attempt, const std::optional<std::string>& error);
    /// Counts the job and the others of its bundle as done.
    void Succeed(std::size_t job);
    void Count(std::size_t job);
    /// A buffer for a piece to write, empty and with room for a whole one.
    Bytes TakeBuffer();
    /// Keeps the memory of a written piece for the next one.
    void KeepBuffer(Bytes buffer);

    const std::shared_ptr<BundleCache> cache_;
    const std::vector<DownloadJob> jobs_;
    const DownloadOptions options_;
    /// The bundles that had a partial file when the run began, by hash. A first try of any other has nothing
    /// to resume.
    const std::set<std::string> partialsAtStart_;

    mutable std::mutex mutex_;
    Status status_;
    std::size_t nextJob_ = 0;
    /// For each job, the most that it ever had. A try that starts over counts again when it gets past that.
    std::vector<std::int64_t> reached_;
    /// By job.
    std::map<std::size_t, TransferId> transfers_;
    /// The attempts whose answers are arriving.
    int receiving_ = 0;
    /// Tries again of files that have failed their check, to begin before any new job.
    std::deque<Attempt> retries_;
    /// By job: the later jobs of the same bundle, which that job fetches for them, and whether a job is one.
    std::vector<std::vector<std::size_t>> twins_;
    std::vector<bool> isTwin_;
    /// The buffers of written pieces, no more than were ever in use at once.
    std::vector<Bytes> spareBuffers_;
};

}  // namespace overture::engine
