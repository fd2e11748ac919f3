#pragma once

#include <cstddef>

namespace overture::test {

/// Lets the process's peak of resident memory fall to what it holds now, and returns that, in bytes.
std::size_t ResetPeakMemory();
/// The most resident memory that the process has held since it started or since `ResetPeakMemory`.
std::size_t PeakMemory();

/// How far above what it held before the process's resident memory rose while the function ran.
template <class Function>
std::size_t PeakMemoryGrowth(Function&& function) {
    const std::size_t before = ResetPeakMemory();
    function();
    const std::size_t peak = PeakMemory();
    return peak > before ? peak - before : 0;
}

}  // namespace overture::test
