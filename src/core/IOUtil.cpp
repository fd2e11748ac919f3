/*
 * Mirrors one folder tree into another and prunes folders without content of worth. Mirroring
 * lists both trees as maps keyed by the path relative to their own root, so a file is matched to
 * its twin by a key lookup. The same keywords filter both lists, which keeps a matching file out
 * of copying and deleting alike. Pruning keeps no list and reads the disk again on the way up.
 */
#include "core/IOUtil.h"

#include <algorithm>
#include <map>

#include "core/ArrayUtil.h"
#include "engine/base/Error.h"
#include "engine/base/FolderListing.h"

namespace overture {
namespace {

bool MatchAnyKeyword(const std::string& test, const std::vector<std::string>& keywordList) {
    return std::ranges::any_of(keywordList,
                               [&](const std::string& keyword) { return test.find(keyword) != test.npos; });
}

/// The files below the folder: from the relative path to the full one.
std::map<Path, Path> CreatePathInfo(const Path& rootDir, const std::vector<std::string>& ignoreKeywordList) {
    std::map<Path, Path> files;
    for (const Path& path : engine::ListFiles(rootDir, SearchOption::AllDirectories)) {
        // With the root "out", "out/a/b.txt" gets the key "a/b.txt". Only the file's own name is
        // tested, so a keyword in a folder's name excludes nothing.
        if (!MatchAnyKeyword(path.filename(), ignoreKeywordList))
            files[path.lexically_relative(rootDir)] = path;
    }
    return files;
}

// "a/b.txt" gives "a". A file directly in the root gives its own name, so the keep list can name
// files too.
std::string GetFirstItemName(const Path& relativePath) {
    return *relativePath.begin();
}

void EnsureDirAndCopy(const Path& from, const Path& to) {
    engine::ReplaceFile(to, engine::ReadFile(from));
}

/// From the last dot on. Unlike `Path::extension`, this takes all of ".keep".
std::string ExtensionOf(const Path& path) {
    const std::string name = path.filename();
    // Without a dot `rfind` gives `npos`, which `substr` would reject. `min` cuts it to the
    // length, so "README" gives an empty text.
    return name.substr(std::min(name.rfind('.'), name.size()));
}

}  // namespace

void IOUtil::SyncDir(const Path& sourceDir, const Path& targetDir,
                     const std::vector<std::string>& ignoreKeywordList,
                     const std::vector<std::string>& targetKeepRootItemList) {
    // Checked before the target is touched, so a wrong source path cannot empty the target.
    if (!engine::IsFolder(sourceDir)) {
        throw FileNotFoundError("[IOUtil] sourceDir {} not exists", sourceDir.string());
    }
    engine::CreateFolder(targetDir);
    const auto sources = CreatePathInfo(sourceDir, ignoreKeywordList);
    const auto targets = CreatePathInfo(targetDir, ignoreKeywordList);

    for (const auto& [relativePath, source] : sources) EnsureDirAndCopy(source, targetDir / relativePath);
    for (const auto& [relativePath, target] : targets) {
        const bool isKept = ArrayUtil::Contains(targetKeepRootItemList, GetFirstItemName(relativePath));
        if (!isKept && !sources.contains(relativePath)) engine::RemoveFile(target);
    }
}

void IOUtil::DeleteEmptyDir(const Path& dir, const std::vector<std::string>& ignoreExtension) {
    if (!engine::IsFolder(dir)) throw FileNotFoundError("[IOUtil] dir {} not exists", dir.string());
    constexpr auto kTop = SearchOption::TopDirectoryOnly;
    // Children go first, so that the listings below no longer see the folders removed here.
    for (const Path& folder : engine::ListFolders(dir, kTop)) DeleteEmptyDir(folder, ignoreExtension);

    const auto isIgnored = [&](const Path& entry) {
        return ArrayUtil::Contains(ignoreExtension, ExtensionOf(entry));
    };
    // A sub-folder that is still here holds something of worth, whatever its name ends with.
    if (engine::ListFolders(dir, kTop).empty() &&
        std::ranges::all_of(engine::ListFiles(dir, kTop), isIgnored)) {
        // `all_of` holds for no files at all, so a bare folder goes as well.
        engine::RemoveFolder(dir);
    }
}

void IOUtil::DeleteDirectoryIfExits(const Path& path) {
    if (engine::IsFolder(path)) engine::RemoveFolder(path);
}

}  // namespace overture
