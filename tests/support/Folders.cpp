/*
 * Finds the project's folders, makes temporary ones, and places unexpected things at a path for
 * tests of how programs cope with them. The two root folders are fixed when this is compiled.
 */
#include "support/Folders.h"

#include <cstdlib>

#include <sys/stat.h>

#include "engine/base/Error.h"

namespace overture::test {

Path SourceFolder() {
    return OVERTURE_SOURCE_FOLDER;
}

Path BuildFolder() {
    return OVERTURE_BUILD_FOLDER;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "overture-XXXXXX";
    // mkdtemp replaces the six X characters in place, so the string holds the real name only
    // afterwards.
    if (!mkdtemp(pattern.data())) engine::ThrowSystemError("create", pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code doesn't throw for a failed removal, which in a destructor
    // would end the program.
    std::filesystem::remove_all(path_, ignored);
}

void PutStray(const Path& path, Stray stray) {
    std::filesystem::remove_all(path);
    // Makes only the parent, so for Stray::Folder it is ReplaceFile that has to make the folder
    // itself.
    std::filesystem::create_directories(path.parent_path());
    switch (stray) {
        case Stray::File: engine::ReplaceFile(path, "stray"); break;
        case Stray::Folder: engine::ReplaceFile(path / "stray.txt", "stray"); break;
        case Stray::Pipe:
            if (mkfifo(path.c_str(), 0666) != 0) engine::ThrowSystemError("create", path.native());
            break;
        case Stray::DanglingLink: std::filesystem::create_symlink("nowhere", path); break;
    }
}

const char* NameOf(Stray stray) {
    switch (stray) {
        case Stray::File: return "a file";
        case Stray::Folder: return "a folder";
        case Stray::Pipe: return "a pipe";
        case Stray::DanglingLink: return "a link that leads nowhere";
    }
    return "?";
}

}  // namespace overture::test
