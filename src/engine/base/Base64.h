#pragma once

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace overture::engine {

/// The standard alphabet, with padding, on one line.
std::string ToBase64(ByteView bytes);

/// Spaces, tabs and line breaks may stand anywhere. Throws `FormatError` for any other stray character,
/// and for padding that is missing or misplaced.
Bytes FromBase64(std::string_view text);

}  // namespace overture::engine
