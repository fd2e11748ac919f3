#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Files.h"
#include "engine/packages/Manifest.h"

namespace overture::engine {

/// Keeps casual eyes out of a bundle's file. The application then needs the matching `BundleDecryption`.
struct BundleDisguise {
    /// So many zeros stand before the archive.
    std::size_t offset = 0;
    /// Every byte of the archive is combined with this one by exclusive or.
    std::uint8_t xorKey = 0;
};

/// Packs the bundle's files, which are below `content`, into a file of the folder `out`, and fills in its
/// hash, size and checksum. The result depends on nothing but the files' paths and bytes. Throws `IoError`.
void WriteBundle(BundleInfo& bundle, const Path& content, const Path& out, BundleDisguise disguise);

}  // namespace overture::engine
