#include "content/BundleStream.h"

namespace overture {

const std::uint8_t BundleStream::KEY{OVERTURE_BUNDLE_KEY};

std::size_t BundleStream::Read(std::span<std::uint8_t> array, std::size_t offset, std::size_t count) {
    const std::size_t read = FileStream::Read(array, offset, count);
    for (std::uint8_t& byte : array.subspan(offset, read)) byte ^= KEY;
    return read;
}

}  // namespace overture
