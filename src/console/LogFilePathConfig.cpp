#include "console/LogFilePathConfig.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/SetAside.h"

namespace overture {
namespace {

/// The log must go on whatever stands in its way, so what cannot be set aside is removed.
void ClearTheWayForFolder(const Path& path) {
    try {
        engine::SetAsideUnlessFolder(path, "[LogFilePathConfig]");
    } catch (const engine::IoError&) {
        engine::RemoveFile(path);
        engine::Log::Error("[LogFilePathConfig] {} is no folder, and is removed", path.native());
    }
}

}  // namespace

void LogFilePathConfig::ClearTheWay(const Path& folder) {
    Path path = root();
    ClearTheWayForFolder(path);
    for (const Path& name : folder.lexically_relative(path)) {
        if (name == "..") break;  // Outside the log root, which is not the log's to mend.
        ClearTheWayForFolder(path /= name);
    }
}

void LogFilePathConfig::CreateFolder(const Path& folder) {
    ClearTheWay(folder);
    engine::CreateFolder(folder);
}

}  // namespace overture
