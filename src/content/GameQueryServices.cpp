#include "content/GameQueryServices.h"

#include "core/StreamingAssetsDefine.h"
#include "engine/base/Error.h"
#include "engine/base/FolderListing.h"
#include "engine/system/System.h"

namespace overture {
namespace {

engine::Path FolderOf(const std::string& packageName) {
    return engine::System::StreamingFolder() / StreamingAssetsDefine::RootFolderName / packageName;
}

std::optional<std::set<std::string>> NamesIn(const engine::Path& folder) {
    try {
        std::set<std::string> names;
        for (const engine::Path& file : engine::ListFiles(folder, SearchOption::TopDirectoryOnly))
            names.insert(file.filename().string());
        return names;
    } catch (const IoError&) {
        return std::nullopt;
    }
}

}  // namespace

bool GameQueryServices::Query(const std::string& packageName, const std::string& fileName,
                              const std::string& /*fileCRC*/) const {
    auto names = names_.find(packageName);
    if (names == names_.end()) names = names_.emplace(packageName, NamesIn(FolderOf(packageName))).first;
    if (names->second && !names->second->contains(fileName)) return false;
    return engine::IsFile(FolderOf(packageName) / fileName);
}

}  // namespace overture
