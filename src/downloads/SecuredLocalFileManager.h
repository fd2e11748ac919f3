#pragma once

#include <optional>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/task/Task.h"

namespace overture {

/// Downloads through the local file store. A stored copy is trusted only while it matches the record that
/// the server keeps at the file's address plus ".md5". Addresses are full ones. Main thread only.
class SecuredLocalFileManager {
public:
    /// The stored copy if it matches, else nothing. Fails when there is a copy but no record to be had.
    static Task<std::optional<Bytes>> GetLocalFileWithMD5CheckAsync(std::string pathFromResDir);

    /// The stored copy if it matches and `useLocal` allows it, else a download, which replaces the copy.
    /// A copy is checked whatever `useLocal` says, so this fails whenever that check does.
    static Task<Bytes> GetRemoteFileAsync(std::string pathFromResDir, bool forceOrigin, bool useLocal = true);
};

}  // namespace overture
