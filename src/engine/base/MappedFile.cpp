/*
 * Maps a whole file for reading and unmaps it on destruction, with the view serving as the only
 * record of address and length.
 */
#include "engine/base/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>

#include "engine/base/Error.h"

namespace overture::engine {

MappedFile::MappedFile(const Path& path) {
    const FileDescriptor file(path, O_RDONLY);
    const std::size_t size = file.Size();
    const void* start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.Get(), 0);
    // An empty file ends here too, since mmap refuses a length of zero.
    if (start == MAP_FAILED) ThrowSystemError("map", path.native());
    content_ = {static_cast<const std::uint8_t*>(start), size};
}

MappedFile::~MappedFile() {
    munmap(const_cast<std::uint8_t*>(content_.data()), content_.size());
}

}  // namespace overture::engine
