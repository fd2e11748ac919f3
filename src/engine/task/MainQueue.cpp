/*
 * Guards one shared vector of functions with a mutex: Post appends to it and wakes a waiter, while
 * Drain and Discard take the whole batch out.
 */
#include "engine/task/MainQueue.h"

#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"

namespace overture::engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> work;

    static Queue& Instance() {
        // Never destroyed, since a host's thread may post while the process ends.
        static auto& queue = *new Queue;
        return queue;
    }

    std::vector<std::function<void()>> TakeAll() {
        const std::lock_guard lock(mutex);
        // The batch is run or dropped after the lock is released, so work may itself call Post.
        // What it posts waits for the next Drain.
        return std::exchange(work, {});
    }
};

}  // namespace

void MainQueue::Post(std::function<void()> work) {
    Queue& queue = Queue::Instance();
    const std::lock_guard lock(queue.mutex);
    queue.work.push_back(std::move(work));
    queue.posted.notify_one();
}

void MainQueue::Drain() {
    // The exchange lets go of each function once it has run, not when the whole batch is done.
    for (auto& work : Queue::Instance().TakeAll()) Log::Guard(std::exchange(work, nullptr));
}

bool MainQueue::WaitForWork(std::chrono::nanoseconds limit) {
    Queue& queue = Queue::Instance();
    std::unique_lock lock(queue.mutex);
    // The condition is tested before sleeping, so work that is already there returns true at once.
    return queue.posted.wait_for(lock, limit, [&] { return !queue.work.empty(); });
}

void MainQueue::Discard() {
    Queue::Instance().TakeAll();
}

}  // namespace overture::engine
