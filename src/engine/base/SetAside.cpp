#include "engine/base/SetAside.h"

#include "engine/base/Log.h"

namespace overture::engine {
namespace {

namespace fs = std::filesystem;

bool SetAsideUnless(const Path& path, fs::file_type wanted, std::string_view what, std::string_view owner) {
    std::error_code error;
    // Nothing, or nothing that can be looked at, which is no damage but a failure for whoever uses it.
    if (!fs::exists(fs::symlink_status(path, error))) return false;
    // A link is what it leads to.
    if (fs::status(path, error).type() == wanted) return false;

    const Path aside = SetAside(path);
    Log::Warning("{} {} is set aside as {}, since {} belongs there", owner, path.string(),
                 aside.filename().string(), what);
    return true;
}

}  // namespace

bool SetAsideUnlessFolder(const Path& path, std::string_view owner) {
    return SetAsideUnless(path, fs::file_type::directory, "a folder", owner);
}

bool SetAsideUnlessFile(const Path& path, std::string_view owner) {
    return SetAsideUnless(path, fs::file_type::regular, "a file", owner);
}

}  // namespace overture::engine
