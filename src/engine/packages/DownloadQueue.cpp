#include "engine/packages/DownloadQueue.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/packages/PartialBundle.h"
#include "engine/task/ThreadPool.h"

namespace overture::engine {

class DownloadQueue::Sink final : public TransferSink {
public:
    Sink(std::shared_ptr<DownloadQueue> queue, Attempt attempt, std::int64_t resumePoint)
        : queue_(std::move(queue)),
          attempt_(attempt),
          file_(std::in_place, *queue_->cache_, *queue_->jobs_[attempt.job].bundle, resumePoint) {}

    std::uint64_t RangeStart() const { return file_->Size(); }

    void OnHead(const HttpHead& head) override {
        file_->Expect(head);
        headAccepted_ = true;
    }

    void OnBody(ByteView piece) override {
        file_->Append(piece);
        queue_->Advance(attempt_.job, file_->Size());
    }

    void OnEnd(const TransferOutcome& outcome) override {
        std::optional<std::string> error;
        try {
            if (outcome.IsComplete()) {
                file_->Finish();
            } else {
                error = outcome.error;
            }
        } catch (const Error& refusal) {
            error = refusal.Message();
        }
        if (outcome.end == TransferEnd::Refused && !headAccepted_) ++attempt_.wrongAnswers;
        // Closed first, since the next try locks the same file.
        file_.reset();
        queue_->End(attempt_, error);
    }

private:
    std::shared_ptr<DownloadQueue> queue_;
    Attempt attempt_;
    std::optional<PartialBundle> file_;
    bool headAccepted_ = false;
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
    : cache_(std::move(cache)), jobs_(std::move(jobs)), options_(options) {
    status_.progress.totalFiles = static_cast<std::int32_t>(jobs_.size());
    for (const DownloadJob& job : jobs_) {
        status_.progress.totalBytes += job.BytesToFetch();
        reached_.push_back(job.resumePoint);
    }
}

DownloadQueue::Status DownloadQueue::Look() const {
    const std::scoped_lock lock(mutex_);
    return status_;
}

void DownloadQueue::FillSlots() {
    while (const std::optional<std::size_t> job = TakeJob()) {
        // A run that went before this one may have fetched it meanwhile.
        if (cache_->Has(*jobs_[*job].bundle)) {
            Count(*job);
        } else {
            Begin({.job = *job});
        }
    }
}

std::optional<std::size_t> DownloadQueue::TakeJob() {
    const std::scoped_lock lock(mutex_);
    if (status_.failure || nextJob_ == jobs_.size() || status_.activeJobs >= options_.filesAtOnce) {
        return std::nullopt;
    }
    ++status_.activeJobs;
    return nextJob_++;
}

void DownloadQueue::Begin(Attempt attempt) {
    const std::int64_t resumePoint = cache_->ResumePoint(*jobs_[attempt.job].bundle);
    if (resumePoint == 0) {
        Send(attempt, 0);
    } else {
        // What is there has to be hashed first, which must hold up neither frames nor other transfers.
        ThreadPool::Post(
            [self = shared_from_this(), attempt, resumePoint] { self->Send(attempt, resumePoint); });
    }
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
        Count(attempt.job);
        FillSlots();
        return;
    }

    std::unique_lock lock(mutex_);
    transfers_.erase(attempt.job);
    if (!status_.failure && attempt.number < options_.retries) {
        lock.unlock();
        ++attempt.number;
        Begin(attempt);
        return;
    }

    --status_.activeJobs;
    if (status_.failure) return;
    status_.failure = Failure{jobs_[attempt.job].bundle->FileName(), *error};
    for (const auto& [job, transfer] : transfers_) HttpClient::Cancel(transfer);
}

void DownloadQueue::Count(std::size_t job) {
    Advance(job, jobs_[job].bundle->size);
    const std::scoped_lock lock(mutex_);
    transfers_.erase(job);
    ++status_.progress.doneFiles;
    --status_.activeJobs;
}

}  // namespace overture::engine
