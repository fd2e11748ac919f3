#pragma once

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/task/Task.h"

namespace overture {

/// Bytes under any text as their key, a file each, kept for good. Main thread only.
class LocalFileManager {
public:
    /// The store's folder, which a game may move. At first it is "LocalFileData" in the persistent folder.
    static std::string& rootPath();

    static bool HasFile(std::string_view key);
    /// Throws `FileNotFoundError` when nothing has been saved under the key.
    static Bytes GetLocalFileData(std::string_view key);

    /// Replaces the key's file on a pool thread, whole or not at all. Saves land in the order of the calls,
    /// even when the game quits before they have.
    static Task<> SaveToLocalFileAsync(std::string_view key, Bytes data);
};

}  // namespace overture
