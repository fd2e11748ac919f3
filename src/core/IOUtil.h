#pragma once

#include <string>
#include <vector>

#include "engine/base/Files.h"

namespace overture {

/// Operations on whole folder trees, by full paths. Any thread. Trouble with the file system throws
/// `IoError`.
class IOUtil {
public:
    /// Copies every file of the source to the target, and deletes the target's other files except below its
    /// top-level items named in `targetKeepRootItemList`. A file whose name contains one of the keywords is
    /// neither copied nor deleted. Folders that this empties stay.
    static void SyncDir(const Path& sourceDir, const Path& targetDir,
                        const std::vector<std::string>& ignoreKeywordList = {},
                        const std::vector<std::string>& targetKeepRootItemList = {});

    /// Deletes, from the bottom up, each folder that holds only files with these extensions (".meta").
    /// That may include `dir` itself.
    static void DeleteEmptyDir(const Path& dir, const std::vector<std::string>& ignoreExtension = {});

    static void DeleteDirectoryIfExits(const Path& path);
};

}  // namespace overture
