#pragma once

#include <cstddef>
#include <functional>

namespace overture::bench {

/// Runs `run` and answers how far the heap's use rose above what it was at the start, at its highest, in
/// bytes. The program's own `operator new` counts every block by the size that the allocator hands out,
/// rounding and all; memory taken past it, as `malloc` in C libraries, is not seen.
std::size_t PeakHeapRise(const std::function<void()>& run);

}  // namespace overture::bench
