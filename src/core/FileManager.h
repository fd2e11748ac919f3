#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FolderListing.h"

namespace overture {

/// Files by their paths below the persistent folder, with "/" between folders. Any thread.
///
/// Paths are taken as they are: whoever builds one from outside input keeps ".." out of it.
/// Trouble with the file system throws `IoError`.
class FileManager {
public:
    static std::string PersistentPath();

    /// Replace the file whole or not at all, making its folder if need be. Without content they delete it.
    /// Both return the full path.
    static std::string WriteBytes(std::string_view path, std::optional<ByteView> bytes);
    static std::string WriteText(std::string_view path, std::optional<std::string_view> text);

    static bool HasFile(std::string_view path);
    /// Both give nothing when there is no such file.
    static std::optional<Bytes> ReadBytes(std::string_view path);
    static std::optional<std::string> ReadText(std::string_view path);

    /// Deleting what is not there is no error.
    static void DeleteFile(std::string_view path);
    static void DeleteDirectory(std::string_view path);

    /// The entries whose names match the pattern, in which "*" is any text and "?" any one character.
    /// Sorted, and relative to the persistent folder. A missing folder has none.
    static std::vector<std::string> GetFileList(std::string_view dirPath, std::string_view pattern = "*",
                                                SearchOption option = SearchOption::TopDirectoryOnly);
    static std::vector<std::string> GetDirectoryList(std::string_view dirPath, std::string_view pattern = "*",
                                                     SearchOption option = SearchOption::TopDirectoryOnly);

    /// Deletes and logs every direct sub-folder whose relative path does not begin with `exludePath`.
    static void DeleteAllSubDir(std::string_view rootDir, std::string_view exludePath);
};

}  // namespace overture
