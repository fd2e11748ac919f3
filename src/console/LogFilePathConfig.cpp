#include "console/LogFilePathConfig.h"

#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"

namespace overture {
namespace {

void SetAsideUnlessFolder(const Path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A link to a folder serves as one.
    if (!fs::exists(fs::symlink_status(path, error)) || fs::is_directory(fs::status(path, error))) return;
    const Path aside = path.native() + ".damaged";
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        engine::Log::Error("[LogFilePathConfig] {} is no folder, and is set aside as {}", path.native(),
                           aside.native());
    } else {
        engine::RemoveFile(path);
        engine::Log::Error("[LogFilePathConfig] {} is no folder, and is removed", path.native());
    }
}

}  // namespace

void LogFilePathConfig::CreateFolder(const Path& folder) {
    Path path = root();
    SetAsideUnlessFolder(path);
    for (const Path& name : folder.lexically_relative(path)) {
        if (name == "..") break;  // Outside the log root, which is not the log's to mend.
        SetAsideUnlessFolder(path /= name);
    }
    engine::CreateFolder(folder);
}

}  // namespace overture
