#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/task/Clock.h"

namespace overture::engine {

struct DownloadOptions {
    int filesAtOnce = 10;
    /// How often a file is tried again. The tries take turns at the main and the fallback address.
    int retries = 3;
    /// A try fails when nothing has arrived for so long. A slow file may take any time.
    Seconds timeout = std::chrono::seconds(60);
};

/// The counts never go back and never pass their totals.
struct DownloadProgress {
    std::int32_t totalFiles = 0;
    std::int32_t doneFiles = 0;
    std::int64_t totalBytes = 0;
    std::int64_t doneBytes = 0;

    bool operator==(const DownloadProgress&) const = default;
};

/// Called on the main thread. Either may be empty, and what they throw is logged.
struct DownloadCallbacks {
    /// At most once a frame, and in a run that succeeds, last with the totals.
    std::function<void(const DownloadProgress&)> onProgress;
    /// For the file that has failed all its tries and so ended the run.
    std::function<void(const std::string& fileName, const std::string& error)> onError;
};

/// What a package's version in force still has to fetch, and the way to fetch it. Main thread only.
struct Downloader {
    std::int32_t fileCount = 0;
    /// Without what earlier runs have left of these files.
    std::int64_t byteCount = 0;
    /// Starts the transfers, once any other run of the package has ended. Fails with an `IoError`; whatever
    /// has arrived by then is kept for the next run.
    std::function<Task<>(DownloadCallbacks)> run = [](const DownloadCallbacks&) {
        return Task<>::Completed();
    };
};

}  // namespace overture::engine
