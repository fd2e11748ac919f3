#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Files.h"

namespace overture {

/// The number of the current log set as all the processes that write one folder of sets see it: a file
/// that each maps into memory, so that a rotation in one is seen by the others at the cost of a load. Any
/// thread; failures are `IoError`s.
class SharedLogSetId {
public:
    /// Opens the file, or creates it, and its folder, holding `current`.
    SharedLogSetId(const Path& file, std::int32_t current);

    std::int32_t Get() const;
    /// Moves the number from `from` on to `to`, unless another process has moved it first. Returns the number
    /// that holds then.
    std::int32_t MoveOn(std::int32_t from, std::int32_t to);

private:
    struct Unmap {
        void operator()(std::int32_t* number) const;
    };

    std::unique_ptr<std::int32_t, Unmap> number_;
};

}  // namespace overture
