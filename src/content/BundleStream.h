#pragma once

#include <cstdint>

#include "engine/base/FileStream.h"

namespace overture {

/// Reads a file whose every byte is combined with `KEY` by exclusive or, as `pack build --xor` writes it.
class BundleStream : public engine::FileStream {
public:
    /// The build setting OVERTURE_BUNDLE_KEY.
    static const std::uint8_t KEY;

    using FileStream::FileStream;

    std::size_t Read(std::span<std::uint8_t> array, std::size_t offset, std::size_t count) override;
};

}  // namespace overture
