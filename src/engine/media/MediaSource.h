#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/base/Files.h"

namespace overture::engine {

/// Something to decode. Cheap to copy, and any thread may read a copy.
struct MediaSource {
    /// The layout of content that is bare interleaved floats, with no header to tell it.
    struct SampleLayout {
        int channels = 0;
        int rate = 0;
    };

    /// For messages.
    std::string name;
    std::variant<Path, std::shared_ptr<const Bytes>> content;
    std::optional<SampleLayout> bareSamples;
};

}  // namespace overture::engine
