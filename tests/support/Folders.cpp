#include "support/Folders.h"

#include <cstdlib>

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
    if (!mkdtemp(pattern.data())) engine::ThrowSystemError("create", pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace overture::test
