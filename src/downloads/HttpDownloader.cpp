#include "downloads/HttpDownloader.h"

#include <chrono>
#include <random>

#include "engine/base/Log.h"

namespace overture {
namespace {

/// The time in tenths of a microsecond since 1601, run together with a random fraction.
std::string RandomStamp() {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const Ticks fileTime = floor<Ticks>(system_clock::now()) - sys_days(1601y / January / 1);

    static std::minstd_rand generator(std::random_device{}());
    return fmt::format("{}{:.7G}", fileTime.count(), std::uniform_real_distribution<float>()(generator));
}

Task<Bytes> BodyOf(engine::WebRequest request, std::string url) {
    engine::WebResponse response = co_await request.Response();
    if (!response.Succeeded()) {
        throw HttpDownloadException(response.status, fmt::format("[{}] {}", url, response.ErrorText()));
    }
    Log::Info("RequestByOssAsync Compleate: {}", url);
    co_return std::move(response.body);
}

}  // namespace

Task<Bytes> HttpDownloader::RequestByOssAsync(const std::string& pathFromResDir, bool forceOrigin) {
    std::optional<engine::WebRequest> unused;
    return RequestByOssAsync(pathFromResDir, forceOrigin, unused);
}

Task<Bytes> HttpDownloader::RequestByOssAsync(const std::string& pathFromResDir, bool forceOrigin,
                                              std::optional<engine::WebRequest>& webRequest) {
    // A "?" even after a query: servers may have come to rely on it.
    const std::string url = forceOrigin ? pathFromResDir + "?randomstamp=" + RandomStamp() : pathFromResDir;
    Log::Info("RequestByOssAsync : {}", url);
    webRequest.reset();
    try {
        webRequest = engine::WebRequest::Get(url);
    } catch (const Error&) {
        Log::Error("{}", engine::FailureReport::Of(std::current_exception()).FullText());
        return Task<Bytes>::Failed(std::current_exception());
    }
    return BodyOf(*webRequest, url);
}

}  // namespace overture
