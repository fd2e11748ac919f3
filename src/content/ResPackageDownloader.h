#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "content/AskDelegate.h"
#include "core/StuffObject.h"
#include "engine/packages/Package.h"

namespace overture {

/// Fetches what a package lacks, with the player's consent, and keeps count. Main thread only.
class ResPackageDownloader : public StuffObject<ResPackageDownloader> {
public:
    enum class Result { NotNeedDownload, UserChooseNotDownlaod, NewDownlaodCompleted };

    struct DownloadInfo {
        std::int32_t TotalDownloadCount = 0;
        std::int32_t CurrentDownloadCount = 0;
        std::int64_t TotalDownloadSizeBytes = 0;
        std::int64_t CurrentDownloadSizeBytes = 0;
        /// Between the last two records, not over the whole pass.
        std::int64_t speedBytePerSec = 0;

        /// Records the bytes so far against the unscaled time. A record of 0 bytes counts as none.
        void UpdateSpeed();

    private:
        std::int64_t lastRecordDownlaodSize_ = 0;
        float lastRecordTime_ = 0;
    };

    /// Every member may be empty, but for `askDelegate` when there is something to fetch. What a callback
    /// throws ends the pass, except that in a real pass a failure of `onProgressChanged` is only logged.
    struct Param {
        AskDelegate askDelegate;
        std::function<void()> onNotNeedDownlaod;
        std::function<void(const DownloadInfo&)> onWillStartDownlaod;
        std::function<void(const DownloadInfo&)> onProgressChanged;
        std::function<void()> onDownlaodCompleted;
    };

    /// Starts afresh whenever a transfer begins, and keeps its last values afterwards.
    DownloadInfo Info;

    /// Fails when a file has failed all its tries; a later pass goes on from there. The simulated pass leaves
    /// the package alone, and acts out a download of 100 MiB in ten seconds.
    Task<Result> DownlaodPassAsync(engine::Package& package, Param param, bool useSimulate);

    /// Mebibytes, rounded up to a whole number or else rounded to one decimal: "2M" or "1.5M".
    static std::string BytesToM(std::int64_t bytes, bool upperBoundary, bool hasUnitChar);

    /// Throws, so that the downloader which calls it logs the file and the reason.
    [[noreturn]] static void OnDownloadError(const std::string& fileName, const std::string& error);
    /// Writes the four values into `Info`, and does no more.
    void OnDownloadProgressChange(std::int32_t totalDownloadCount, std::int32_t currentDownloadCount,
                                  std::int64_t totalDownloadSizeBytes, std::int64_t currentDownloadSizeBytes);

private:
    Task<Result> RealDownloadPassAsync(engine::Package* package, Param param);
    Task<Result> SimulateDownlaodPass(Param param);

    void BeginTransfer(const Param& param, std::int32_t count, std::int64_t bytes);
    void Report(const Param& param, const engine::DownloadProgress& progress);
};

}  // namespace overture
