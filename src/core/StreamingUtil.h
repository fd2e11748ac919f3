#pragma once

#include <string>
#include <string_view>

#include "core/FileUtil.h"
#include "engine/system/System.h"

namespace overture {

/// The read-only files that ship inside the application. Main thread only.
class StreamingUtil {
public:
    static std::string GetPathForStreamingAsset(std::string_view pathFromStreamingDir) {
        return fmt::format("{}/{}", engine::System::StreamingFolder().string(), pathFromStreamingDir);
    }

    /// As `FileUtil::ReadAsync`, except that every failure comes through the task.
    template <class T>
    static Task<T> LoadStreamingAssetsAsync(std::string pathFromStreamingDir) {
        co_return co_await FileUtil::ReadAsync<T>(GetPathForStreamingAsset(pathFromStreamingDir));
    }
};

}  // namespace overture
