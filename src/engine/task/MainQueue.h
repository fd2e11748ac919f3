#pragma once

#include <chrono>
#include <functional>

namespace overture::engine {

/// Carries work from any thread to the main thread, which runs it at the start of a frame.
class MainQueue {
public:
    static void Post(std::function<void()> work);

    /// Runs what has been posted so far, in order. A failure is logged and the rest still runs.
    static void Drain();
    /// Sleeps until there is work, but no longer than `limit`. Says whether there is.
    static bool WaitForWork(std::chrono::nanoseconds limit);
    /// Drops what has been posted without running it.
    static void Discard();
};

}  // namespace overture::engine
