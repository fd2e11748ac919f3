#pragma once

#include "engine/base/Bytes.h"

namespace overture::engine {

Bytes Gzip(ByteView plain);
/// Throws `FormatError` for data that is damaged or cut short.
Bytes Gunzip(ByteView packed);

}  // namespace overture::engine
