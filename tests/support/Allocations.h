#pragma once

#include <cstddef>

namespace overture::test {

/// How often this thread has taken memory from the heap, from C or C++ code, in any build.
std::size_t AllocationsSoFar();

/// How often the function does.
template <class Function>
std::size_t CountAllocations(Function&& function) {
    const std::size_t before = AllocationsSoFar();
    function();
    return AllocationsSoFar() - before;
}

}  // namespace overture::test
