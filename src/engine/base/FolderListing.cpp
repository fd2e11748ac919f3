/*
 * Lists the files or the folders below a folder, by one walk that both public functions share and
 * that differs only in the kind of entry kept. The result is sorted because the walk's order is
 * unspecified.
 */
#include "engine/base/FolderListing.h"

#include <algorithm>

#include "engine/base/Error.h"

namespace overture::engine {
namespace {

enum class EntryKind { File, Folder };

std::vector<Path> List(const Path& folder, SearchOption option, EntryKind wanted) {
    std::vector<Path> found;
    if (!IsFolder(folder)) return found;
    try {
        for (std::filesystem::recursive_directory_iterator entry(folder), end; entry != end; ++entry) {
            if (option == SearchOption::TopDirectoryOnly) entry.disable_recursion_pending();
            // The link test comes first because `is_directory` follows links.
            const bool isFolder = !entry->is_symlink() && entry->is_directory();
            if (isFolder == (wanted == EntryKind::Folder)) found.push_back(entry->path());
        }
    } catch (const std::filesystem::filesystem_error& error) {
        throw IoError("cannot list {}: {}", folder.string(), error.code().message());
    }
    // The entries of one folder differ in their names alone, which compare faster as text than as paths.
    if (option == SearchOption::TopDirectoryOnly) {
        std::ranges::sort(found, {}, &Path::native);
    } else {
        // Paths compare part by part, which keeps a folder's entries together: "a/c" comes before
        // "a-b", though as text '-' sorts before '/'.
        std::ranges::sort(found);
    }
    return found;
}

}  // namespace

std::vector<Path> ListFiles(const Path& folder, SearchOption option) {
    return List(folder, option, EntryKind::File);
}

std::vector<Path> ListFolders(const Path& folder, SearchOption option) {
    return List(folder, option, EntryKind::Folder);
}

}  // namespace overture::engine
