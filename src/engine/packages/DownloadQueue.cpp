#include "engine/packages/DownloadQueue.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/packages/PartialBundle.h"
#include "engine/task/SerialQueue.h"
#include "engine/task/ThreadPool.h"

namespace overture::engine {

namespace {

/// What is written at once, unless the file ends before. Transfers hand over far smaller pieces.
constexpr std::size_t kWritePiece = 256 << 10;
/// How many written pieces a transfer may have waiting before it waits itself, which bounds the memory that a
/// fast network and a slow disk take.
constexpr std::size_t kMostWaitingPieces = 4;

}  // namespace

/// Takes one try's answer on the transfer thread and writes and hashes it on the thread pool, gathered into
/// large pieces and in order, so that the transfer thread is free to receive.
///
/// The file is the pool's from the first piece on. Its failure is seen by the next piece, which aborts the
/// transfer, or by the end. The last job closes the file and tells the queue, so a sink lives as long as its
/// jobs.
class DownloadQueue::Sink final : public TransferSink, public std::enable_shared_from_this<Sink> {
public:
    Sink(std::shared_ptr<DownloadQueue> queue, Attempt attempt, std::int64_t resumePoint)
        : queue_(std::move(queue)),
          attempt_(attempt),
          file_(std::in_place, *queue_->cache_, *queue_->jobs_[attempt.job].bundle, resumePoint) {}

    /// A transfer that the client drops without an end, as when the application quits, keeps what has
    /// arrived. By now every job has run, since each holds the sink.
    ~Sink() override {
        if (gathered_.empty() || !file_ || Failure()) return;
        Log::Guard([&] { file_->Append(gathered_); });
    }

    std::uint64_t RangeStart() const { return file_->Size(); }

    void OnHead(const HttpHead& head) override {
        // The file is still this thread's: nothing has gone to the pool yet.
        file_->Expect(head);
        headAccepted_ = true;
        received_ = file_->Size();
    }

    /// Progress counts what has arrived, so that a slow network shows it before a large piece is gathered.
    void OnBody(ByteView piece) override {
        if (const std::optional<std::string> failure = Failure()) throw IoError("{}", *failure);
        const std::int64_t size = Bundle().size;
        if (gathered_.capacity() == 0) gathered_ = queue_->TakeBuffer();
        gathered_.insert(gathered_.end(), piece.begin(), piece.end());
        received_ += std::ssize(piece);
        // The file refuses what goes past its size, and the next piece then aborts the transfer.
        queue_->Advance(attempt_.job, std::min(received_, size));
        // A file that has arrived whole waits for the end, to go with the conclusion.
        if (gathered_.size() >= kWritePiece && received_ != size) WriteGathered();
    }

    void OnEnd(const TransferOutcome& outcome) override {
        if (outcome.end == TransferEnd::Refused && !headAccepted_) ++attempt_.wrongAnswers;
        const bool received = outcome.IsComplete() && !Failure();
        if (received) queue_->Received(attempt_);
        // The last piece goes with the conclusion, which saves each file a turn at the pool.
        writes_.Post([self = shared_from_this(), piece = std::exchange(gathered_, {}), outcome]() mutable {
            if (!piece.empty()) self->Write(std::move(piece));
            self->Conclude(outcome);
        });
        if (received) queue_->FillSlots();
    }

private:
    const BundleInfo& Bundle() const { return *queue_->jobs_[attempt_.job].bundle; }

    void WriteGathered() {
        if (gathered_.empty()) return;
        writes_.WaitUntilAtMost(kMostWaitingPieces);
        writes_.Post([self = shared_from_this(), piece = std::exchange(gathered_, {})]() mutable {
            self->Write(std::move(piece));
        });
    }

    /// On the pool, as are the rest.
    void Write(Bytes piece) {
        if (Failure()) return;
        try {
            file_->Append(piece);
        } catch (const Error& error) {
            Fail(error.Message());
        }
        queue_->KeepBuffer(std::move(piece));
    }

    void Conclude(const TransferOutcome& outcome) {
        // The file's refusal comes first, since the answer may have gone on to the end.
        std::optional<std::string> error = Failure();
        if (!error && !outcome.IsComplete()) error = outcome.error;
        try {
            if (!error) file_->Finish();
        } catch (const Error& refusal) {
            error = refusal.Message();
        }
        // Closed first, since the next try locks the same file.
        file_.reset();
        queue_->End(attempt_, error);
    }

    std::optional<std::string> Failure() const {
        const std::scoped_lock lock(mutex_);
        return failure_;
    }

    void Fail(std::string error) {
        const std::scoped_lock lock(mutex_);
        failure_ = std::move(error);
    }

    std::shared_ptr<DownloadQueue> queue_;
    Attempt attempt_;
    std::optional<PartialBundle> file_;
    bool headAccepted_ = false;
    /// The transfer thread's.
    Bytes gathered_;
    std::int64_t received_ = 0;
    SerialQueue writes_;
    mutable std::mutex mutex_;
    std::optional<std::string> failure_;
};

Task<> DownloadQueue::Run(std::shared_ptr<BundleCache> cache, std::vector<DownloadJob> jobs,
                          DownloadOptions options, DownloadCallbacks callbacks) {
    const auto queue = std::make_shared<DownloadQueue>(std::move(cache), std::move(jobs), options);
    Status status = queue->Look();
    queue->FillSlots();

    const auto hasEnded = [&] {
        return status.activeJobs == 0 &&
               (status.failure || status.progress.doneFiles == status.progress.totalFiles);
    };
    while (!hasEnded()) {
        co_await Clock::NextFrame();
        const DownloadProgress reported = std::exchange(status, queue->Look()).progress;
        if (callbacks.onProgress && status.progress != reported) {
            Log::Guard([&] { callbacks.onProgress(status.progress); });
        }
    }

    if (const std::optional<Failure>& failure = status.failure) {
        if (callbacks.onError) Log::Guard([&] { callbacks.onError(failure->fileName, failure->error); });
        throw IoError("cannot download {}: {}", failure->fileName, failure->error);
    }
}

DownloadQueue::DownloadQueue(std::shared_ptr<BundleCache> cache, std::vector<DownloadJob> jobs,
                             DownloadOptions options)
    : cache_(std::move(cache)),
      jobs_(std::move(jobs)),
      options_(options),
      partialsAtStart_(cache_->PartialHashes()),
      twins_(jobs_.size()),
      isTwin_(jobs_.size()) {
    status_.progress.totalFiles = static_cast<std::int32_t>(jobs_.size());
    std::unordered_map<std::string_view, std::size_t> firstByHash;
    for (std::size_t job = 0; job < jobs_.size(); ++job) {
        status_.progress.totalBytes += jobs_[job].BytesToFetch();
        reached_.push_back(jobs_[job].resumePoint);
        // Two transfers into the same file would only stand in each other's way.
        const auto [first, isFirst] = firstByHash.try_emplace(jobs_[job].bundle->hash, job);
        if (!isFirst) {
            twins_[first->second].push_back(job);
            isTwin_[job] = true;
        }
    }
}

DownloadQueue::Status DownloadQueue::Look() const {
    const std::scoped_lock lock(mutex_);
    return status_;
}

void DownloadQueue::FillSlots() {
    while (std::optional<Attempt> attempt = TakeAttempt()) {
        // A run that went before this one may have fetched it meanwhile.
        if (attempt->number == 0 && cache_->Has(*jobs_[attempt->job].bundle)) {
            {
                const std::scoped_lock lock(mutex_);
                --receiving_;
            }
            Succeed(attempt->job);
        } else {
            Begin(*attempt);
        }
    }
}

std::optional<DownloadQueue::Attempt> DownloadQueue::TakeAttempt() {
    const std::scoped_lock lock(mutex_);
    if (status_.failure || receiving_ >= options_.filesAtOnce) return std::nullopt;
    if (!retries_.empty()) {
        Attempt attempt = retries_.front();
        retries_.pop_front();
        attempt.receiving = true;
        ++receiving_;
        return attempt;
    }
    while (nextJob_ < jobs_.size() && isTwin_[nextJob_]) ++nextJob_;
    if (nextJob_ == jobs_.size() || status_.activeJobs >= 2 * options_.filesAtOnce) return std::nullopt;
    ++status_.activeJobs;
    ++receiving_;
    return Attempt{.job = nextJob_++};
}

void DownloadQueue::Received(Attempt& attempt) {
    attempt.receiving = false;
    const std::scoped_lock lock(mutex_);
    --receiving_;
}

void DownloadQueue::Begin(Attempt attempt) {
    // The first try of a file that had nothing left when the run began starts at once and without a look into
    // the folder, which on the transfer thread would wait while the pool makes and renames files there.
    if (attempt.number == 0 && !partialsAtStart_.contains(jobs_[attempt.job].bundle->hash)) {
        Send(attempt, 0);
        return;
    }
    // What is there has to be hashed first, which must hold up neither frames nor other transfers.
    ThreadPool::Post([self = shared_from_this(), attempt] {
        self->Send(attempt, self->cache_->ResumePoint(*self->jobs_[attempt.job].bundle));
    });
}

void DownloadQueue::Send(Attempt attempt, std::int64_t resumePoint) {
    const auto& urls = jobs_[attempt.job].urls;
    try {
        const auto sink = std::make_shared<Sink>(shared_from_this(), attempt, resumePoint);
        HttpRequest request{.url = urls[attempt.number % urls.size()],
                            .rangeStart = GivesUpOnRanges(attempt) ? 0 : sink->RangeStart(),
                            .stallTimeout = options_.timeout};
        const std::scoped_lock lock(mutex_);
        const TransferId transfer = HttpClient::Start(std::move(request), sink);
        transfers_[attempt.job] = transfer;
        if (status_.failure) HttpClient::Cancel(transfer);
    } catch (const Error& error) {
        End(attempt, error.Message());
    }
}

/// Some proxies reject or garble every range, and a partial file would then stand in the way for good. So
/// when both addresses have given nothing but wrong answers, the last try asks for the whole file. The
/// partial one is kept unless that is granted.
bool DownloadQueue::GivesUpOnRanges(Attempt attempt) const {
    return attempt.number == options_.retries && attempt.wrongAnswers == attempt.number &&
           attempt.number >= std::ssize(jobs_[attempt.job].urls);
}

void DownloadQueue::Advance(std::size_t job, std::int64_t size) {
    const std::scoped_lock lock(mutex_);
    if (size > reached_[job]) status_.progress.doneBytes += size - std::exchange(reached_[job], size);
}

void DownloadQueue::End(Attempt attempt, const std::optional<std::string>& error) {
    if (!error) {
        Succeed(attempt.job);
        FillSlots();
        return;
    }

    std::unique_lock lock(mutex_);
    transfers_.erase(attempt.job);
    if (!status_.failure && attempt.number < options_.retries) {
        ++attempt.number;
        if (attempt.receiving) {
            lock.unlock();
            Begin(attempt);
        } else {
            // Its place has gone to another file while this one was checked.
            retries_.push_back(attempt);
            lock.unlock();
            FillSlots();
        }
        return;
    }

    --status_.activeJobs;
    if (attempt.receiving) --receiving_;
    if (status_.failure) return;
    status_.failure = Failure{jobs_[attempt.job].bundle->FileName(), *error};
    status_.activeJobs -= static_cast<int>(retries_.size());
    retries_.clear();
    for (const auto& [job, transfer] : transfers_) HttpClient::Cancel(transfer);
}

void DownloadQueue::Succeed(std::size_t job) {
    for (const std::size_t twin : twins_[job]) Count(twin);
    Count(job);
    const std::scoped_lock lock(mutex_);
    transfers_.erase(job);
    --status_.activeJobs;
}

Bytes DownloadQueue::TakeBuffer() {
    std::unique_lock lock(mutex_);
    if (!spareBuffers_.empty()) {
        Bytes buffer = std::move(spareBuffers_.back());
        spareBuffers_.pop_back();
        return buffer;
    }
    lock.unlock();
    Bytes buffer;
    buffer.reserve(kWritePiece);
    return buffer;
}

void DownloadQueue::KeepBuffer(Bytes buffer) {
    buffer.clear();
    const std::scoped_lock lock(mutex_);
    spareBuffers_.push_back(std::move(buffer));
}

void DownloadQueue::Count(std::size_t job) {
    Advance(job, jobs_[job].bundle->size);
    const std::scoped_lock lock(mutex_);
    ++status_.progress.doneFiles;
}

}  // namespace overture::engine
