/*
 * Holds the id of the thread that has the role in one atomic, filled in while the library loads
 * and replaced by the latest claim.
 */
#include "engine/base/MainThread.h"

#include <atomic>
#include <thread>

namespace overture::engine {
namespace {

std::atomic<std::thread::id> mainThread = std::this_thread::get_id();

}  // namespace

bool IsMainThread() {
    return mainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void ClaimMainThread() {
    mainThread = std::this_thread::get_id();
}

}  // namespace overture::engine
