#include "content/ResPackageDownloader.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/task/Clock.h"
#include "localization/LocalTranslateExtension.h"

namespace overture {
namespace {

using namespace std::chrono_literals;
using engine::Clock, engine::DownloadProgress;

constexpr engine::DownloadOptions kOptions{.filesAtOnce = 10, .retries = 3, .timeout = 60s};

constexpr std::int32_t kSimulatedFiles = 100;
constexpr std::int64_t kSimulatedBytes = 100 << 20;
constexpr float kSimulatedSeconds = 10;
constexpr float kSimulatedStep = 0.2f;

Task<bool> AskForConsent(const AskDelegate& ask, std::int64_t bytes) {
    return AskThrough(ask, LocalTranslateExtension::LocalizeInRes("LoadingPage_SureDownload") + "\n" +
                               ResPackageDownloader::BytesToM(bytes, true, true));
}

/// Goes by the seven digits that a float holds, and rounds a half away from zero: 1.15f gives 1.2.
double RoundToTenths(float number) {
    return std::round(engine::Parse<double>(fmt::format("{:.6e}", number * 10.0))) / 10;
}

}  // namespace

void ResPackageDownloader::DownloadInfo::UpdateSpeed() {
    const auto now = static_cast<float>(Clock::UnscaledNow());
    if (lastRecordDownlaodSize_ != 0) {
        const float span = now - lastRecordTime_;
        if (span == 0) return;
        // Two passes at once mix their reports, and then the count can fall.
        const std::int64_t gained =
            std::max<std::int64_t>(CurrentDownloadSizeBytes - lastRecordDownlaodSize_, 0);
        speedBytePerSec = static_cast<std::int64_t>(static_cast<float>(gained) / span);
    }
    lastRecordDownlaodSize_ = CurrentDownloadSizeBytes;
    lastRecordTime_ = now;
}

Task<ResPackageDownloader::Result> ResPackageDownloader::DownlaodPassAsync(engine::Package& package,
                                                                           Param param, bool useSimulate) {
    return useSimulate ? SimulateDownlaodPass(std::move(param))
                       : RealDownloadPassAsync(&package, std::move(param));
}

Task<ResPackageDownloader::Result> ResPackageDownloader::RealDownloadPassAsync(engine::Package* package,
                                                                               Param param) {
    const Ref self(this);
    const engine::Downloader downloader = package->CreateDownloader(kOptions);
    if (downloader.fileCount == 0) {
        if (param.onNotNeedDownlaod) param.onNotNeedDownlaod();
        co_return Result::NotNeedDownload;
    }

    Log::Info("Need download : {}", BytesToM(downloader.byteCount, false, true));
    if (!co_await AskForConsent(param.askDelegate, downloader.byteCount))
        co_return Result::UserChooseNotDownlaod;
    if (engine::System::GetReachability() == engine::Reachability::Carrier &&
        !co_await AskThrough(param.askDelegate, LocalTranslateExtension::LocalizeInRes("loading_flow"))) {
        co_return Result::UserChooseNotDownlaod;
    }

    self->BeginTransfer(param, downloader.fileCount, downloader.byteCount);
    co_await downloader.run({
        .onProgress = [&](const DownloadProgress& progress) { self->Report(param, progress); },
        .onError = OnDownloadError,
    });
    if (param.onDownlaodCompleted) param.onDownlaodCompleted();
    co_return Result::NewDownlaodCompleted;
}

Task<ResPackageDownloader::Result> ResPackageDownloader::SimulateDownlaodPass(Param param) {
    const Ref self(this);
    if (!co_await AskForConsent(param.askDelegate, kSimulatedBytes)) co_return Result::UserChooseNotDownlaod;

    self->BeginTransfer(param, kSimulatedFiles, kSimulatedBytes);
    for (float elapsed = 0; elapsed < kSimulatedSeconds;) {
        co_await Clock::UnscaledDelay(std::chrono::milliseconds(static_cast<int>(kSimulatedStep * 1000)));
        elapsed += kSimulatedStep;
        // The sum of the steps falls just short of the duration, so the last step overshoots it.
        const float ratio = std::min(elapsed / kSimulatedSeconds, 1.0f);
        self->Report(param, {kSimulatedFiles, static_cast<std::int32_t>(ratio * kSimulatedFiles),
                             kSimulatedBytes, static_cast<std::int64_t>(ratio * kSimulatedBytes)});
    }
    self->Report(param, {kSimulatedFiles, kSimulatedFiles, kSimulatedBytes, kSimulatedBytes});
    if (param.onDownlaodCompleted) param.onDownlaodCompleted();
    co_return Result::NewDownlaodCompleted;
}

void ResPackageDownloader::BeginTransfer(const Param& param, std::int32_t count, std::int64_t bytes) {
    Info = {};
    OnDownloadProgressChange(count, 0, bytes, 0);
    Info.UpdateSpeed();
    if (param.onWillStartDownlaod) param.onWillStartDownlaod(Info);
}

void ResPackageDownloader::Report(const Param& param, const DownloadProgress& progress) {
    OnDownloadProgressChange(progress.totalFiles, progress.doneFiles, progress.totalBytes,
                             progress.doneBytes);
    Info.UpdateSpeed();
    if (param.onProgressChanged) param.onProgressChanged(Info);
}

void ResPackageDownloader::OnDownloadProgressChange(std::int32_t totalDownloadCount,
                                                    std::int32_t currentDownloadCount,
                                                    std::int64_t totalDownloadSizeBytes,
                                                    std::int64_t currentDownloadSizeBytes) {
    Info.TotalDownloadCount = totalDownloadCount;
    Info.CurrentDownloadCount = currentDownloadCount;
    Info.TotalDownloadSizeBytes = totalDownloadSizeBytes;
    Info.CurrentDownloadSizeBytes = currentDownloadSizeBytes;
}

void ResPackageDownloader::OnDownloadError(const std::string& fileName, const std::string& error) {
    throw Error("download fail [{}] {}", fileName, error);
}

std::string ResPackageDownloader::BytesToM(std::int64_t bytes, bool upperBoundary, bool hasUnitChar) {
    const float mebibytes = static_cast<float>(bytes) / 1024 / 1024;
    const double rounded = upperBoundary ? std::ceil(mebibytes) : RoundToTenths(mebibytes);
    // Adding zero takes the sign off a negative zero.
    return fmt::format("{:.{}f}{}", rounded + 0.0, upperBoundary ? 0 : 1, hasUnitChar ? "M" : "");
}

}  // namespace overture
