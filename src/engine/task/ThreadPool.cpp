/*
 * Runs posted jobs on up to four threads, which are started on demand and share one locked queue.
 * Each worker sleeps until a job comes or the pool stops, and runs jobs outside the lock. `Stop`
 * drains the queue before it joins the threads.
 */
#include "engine/task/ThreadPool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace overture::engine {
namespace {

class Workers {
public:
    static Workers& Instance() {
        static Workers workers;
        return workers;
    }

    ~Workers() { Stop(); }

    void Post(std::function<void()> job) {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // A notified worker counts as idle until it wakes, so the queue's length is compared with
        // the count. Two queued jobs and one idle worker start another thread.
        if (jobs_.size() > idle_ && threads_.size() < kMostThreads)
            threads_.emplace_back(&Workers::Work, this);
        changed_.notify_one();
    }

    void Stop() {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
        while (!threads_.empty()) {  // A job may post another, and so start a thread.
            std::thread thread = std::move(threads_.back());
            threads_.pop_back();
            // The worker needs this mutex to fetch its remaining jobs, so joining under the lock
            // would deadlock.
            lock.unlock();
            thread.join();
            lock.lock();
        }
        // A later `Post` can start threads again.
        stopping_ = false;
    }

private:
    static constexpr std::size_t kMostThreads = 4;

    void Work() {
        while (std::function<void()> job = NextJob()) Log::Guard(job);
    }

    /// Empty when the pool stops and nothing is left.
    std::function<void()> NextJob() {
        std::unique_lock lock(mutex_);
        ++idle_;
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        // Jobs come before stopping: a worker ends only once the queue is empty.
        if (jobs_.empty()) return {};
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        return job;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace

void ThreadPool::Post(std::function<void()> job) {
    if (job) Workers::Instance().Post(std::move(job));
}

void ThreadPool::Stop() {
    Workers::Instance().Stop();
}

}  // namespace overture::engine
