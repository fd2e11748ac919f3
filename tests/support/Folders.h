#pragma once

#include "engine/base/Files.h"

namespace overture::test {

/// The project's root, and the root of the build that this test belongs to.
Path SourceFolder();
Path BuildFolder();

/// A new empty folder, removed with all in it when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const Path& Get() const { return path_; }
    Path operator/(const Path& relative) const { return path_ / relative; }

private:
    Path path_;
};

/// What may stand where a program keeps a file or a folder of its own, left by another tool or a faulty disk.
enum class Stray { File, Folder, Pipe, DanglingLink };

/// Puts one at the path, in place of whatever was there. A folder is not empty.
void PutStray(const Path& path, Stray stray);
const char* NameOf(Stray stray);

}  // namespace overture::test
