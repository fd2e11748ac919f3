#pragma once

#include "engine/base/Files.h"

namespace overture::engine {

/// A file that nobody changes, seen as memory. Its pages are read when they are first touched.
class MappedFile {
public:
    /// Throws `IoError`, also for an empty file.
    explicit MappedFile(const Path& path);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    ByteView Content() const { return content_; }

private:
    ByteView content_;
};

}  // namespace overture::engine
