#pragma once

#include <cstdint>

namespace overture {

/// A broken index entry has the level 0.
enum class LogLevel : std::int32_t { Log = 1, Warning = 2, Error = 3, Exception = 4 };

}  // namespace overture
