#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace overture::engine {

/// Runs jobs on the thread pool one at a time, in the order they were posted. Any thread may post.
///
/// A job starts after the one before it has returned, and sees all that it did; the jobs of two queues may
/// run at once, and take turns at the pool's threads. A failure is logged and the next job still runs. What
/// has been posted runs even when the queue is gone.
class SerialQueue {
public:
    SerialQueue();

    void Post(std::function<void()> job);
    /// Returns once no more than `count` of the jobs posted so far are waiting or running. Never from one.
    void WaitUntilAtMost(std::size_t count) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace overture::engine
