#include "engine/task/SerialQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/task/ThreadPool.h"

namespace overture::engine {

struct SerialQueue::State : std::enable_shared_from_this<State> {
    std::mutex mutex;
    std::condition_variable shrunk;
    /// The one in front is running, if the pool has taken it.
    std::deque<std::function<void()>> jobs;

    /// Runs the job in front, and hands the pool the next one, behind those of other queues.
    void RunFront() {
        std::unique_lock lock(mutex);
        std::function<void()> job = std::move(jobs.front());
        lock.unlock();
        Log::Guard(job);
        lock.lock();
        jobs.pop_front();
        if (!jobs.empty()) ThreadPool::Post([self = shared_from_this()] { self->RunFront(); });
        shrunk.notify_all();
    }
};

SerialQueue::SerialQueue() : state_(std::make_shared<State>()) {}

void SerialQueue::Post(std::function<void()> job) {
    const std::scoped_lock lock(state_->mutex);
    state_->jobs.push_back(std::move(job));
    if (state_->jobs.size() == 1) ThreadPool::Post([state = state_] { state->RunFront(); });
}

void SerialQueue::WaitUntilAtMost(std::size_t count) const {
    std::unique_lock lock(state_->mutex);
    state_->shrunk.wait(lock, [&] { return state_->jobs.size() <= count; });
}

}  // namespace overture::engine
