#include "support/Allocations.h"

namespace {
thread_local std::size_t allocations = 0;
}

std::size_t overture::test::AllocationsSoFar() {
    return allocations;
}

// A program gets these definitions only if it counts allocations, since nothing else draws this file out of
// the static library.
extern "C" {

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)

// The sanitizer owns the heap, and calls this after each allocation.
[[clang::disable_sanitizer_instrumentation]] void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++allocations;
}

#else

void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
    ++allocations;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    ++allocations;
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
    ++allocations;
    return __libc_realloc(memory, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    ++allocations;
    return __libc_memalign(alignment, size);
}

#endif
}
