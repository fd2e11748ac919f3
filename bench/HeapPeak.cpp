/*
 * Replaces the program's global operator new and delete, so that blocks pass through Counted when
 * they are taken and through Free when they are given back. While PeakHeapRise has the counting
 * switched on, these two keep a running balance and its highest value in atomics that all threads
 * share. There is one set of counters for the whole program, so only one measurement can run at a
 * time.
 */
#include "HeapPeak.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace overture::bench {
namespace {

/// Off outside `PeakHeapRise`, so that the speed of what allocates much is not measured with the counting.
std::atomic<bool> counting = false;
/// Blocks taken less blocks given back since the start, which those taken before it can make negative.
std::atomic<std::ptrdiff_t> live = 0;
// The highest that `live` has been since the last reset. It starts at zero and only grows, so it
// is never negative when it is returned as a size.
std::atomic<std::ptrdiff_t> peak = 0;

void* Counted(void* block) {
    if (!block) throw std::bad_alloc();
    if (counting.load(std::memory_order_relaxed)) {
        const auto size = static_cast<std::ptrdiff_t>(malloc_usable_size(block));
        // fetch_add gives the balance from before the addition, so the size is added once more to
        // get the new one.
        const std::ptrdiff_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
        std::ptrdiff_t highest = peak.load(std::memory_order_relaxed);
        // A failed exchange loads the current peak into `highest`, so the loop ends once this
        // thread has stored its value or another has stored one at least as high.
        while (now > highest && !peak.compare_exchange_weak(highest, now, std::memory_order_relaxed)) {
        }
    }
    return block;
}

void Free(void* block) noexcept {
    // The size must be read before the block is freed.
    if (block && counting.load(std::memory_order_relaxed))
        live.fetch_sub(static_cast<std::ptrdiff_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    std::free(block);
}

void* Aligned(std::size_t size, std::align_val_t alignment) {
    void* block = nullptr;
    // posix_memalign wants a multiple of the pointer size, so where that is 8, an alignment of 4
    // is raised to 8.
    const std::size_t align = std::max(sizeof(void*), static_cast<std::size_t>(alignment));
    // After a failure the pointer may hold anything, so it is set to null, which Counted turns
    // into bad_alloc.
    if (posix_memalign(&block, align, size ? size : 1) != 0) block = nullptr;
    return Counted(block);
}

}  // namespace

std::size_t PeakHeapRise(const std::function<void()>& run) {
    live = 0;
    peak = 0;
    counting = true;
    run();
    counting = false;
    return static_cast<std::size_t>(peak.load());
}

}  // namespace overture::bench

using overture::bench::Aligned;
using overture::bench::Counted;
using overture::bench::Free;

void* operator new(std::size_t size) {
    // malloc may answer a request for 0 bytes with null, which Counted would take for a failure,
    // so at least one byte is asked for.
    return Counted(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size) {
    return Counted(std::malloc(size ? size : 1));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Aligned(size, alignment);
}
// Goes through the throwing form, so the block is counted there, once.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept {
    Free(block);
}
void operator delete[](void* block) noexcept {
    Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Free(block);
}
