#pragma once

#include <cstddef>
#include <string>

#include "engine/task/Clock.h"

namespace overture::engine {

/// The body at the address, as it is. Fails with an `IoError` unless it arrives whole, with a status of
/// success, without a pause longer than `timeout`, and within `limit` bytes. Main thread only.
Task<std::string> FetchText(const std::string& url, std::size_t limit, Seconds timeout);

}  // namespace overture::engine
