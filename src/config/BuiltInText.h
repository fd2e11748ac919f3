#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace overture {

/// The text of a built-in text resource as its file is now, or nothing when there is none. Unlike a loaded
/// asset it is not kept, so it costs no memory afterwards and hides no edit from a tool. Main thread only.
std::optional<std::string> ReadBuiltInText(std::string_view name);

}  // namespace overture
