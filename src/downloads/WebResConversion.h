#pragma once

#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/reflect/Value.h"

namespace overture {

struct ConvertedWebRes {
    Value object;
    /// The bytes were no image, and the object is an empty picture that stands in for one.
    bool isPlaceholder = false;
};

/// Makes a `std::string`, `Bytes`, `Texture`, `Sprite` or `AudioClip` of a response body, and throws for any
/// other type. The address tells the audio format. Main thread only.
ConvertedWebRes BytesToType(const Type& type, const Bytes& bytes, std::string_view url);

}  // namespace overture
