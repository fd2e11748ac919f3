#pragma once

#include <string>

#include "engine/base/Bytes.h"
#include "engine/task/Task.h"

namespace overture {

/// Files of the content server, by their path below the remote root. The path brings its own leading "/".
/// Main thread only; every failure comes through the task.
class HttpManager {
public:
    /// Through `HttpDownloader`.
    static Task<Bytes> LoadFileFromOssAsync(std::string pathFromResDir, bool forceOrigin);
    /// Through `SecuredLocalFileManager`, which prefers a stored copy that is still current.
    static Task<Bytes> LoadFileFromOssWithMD5CheckAsync(std::string pathFromResDir, bool forceOrigin);
};

}  // namespace overture
