/*
 * Loads web resources and hands them out as converted objects, on one of three paths chosen by the
 * cache type: straight from the network, through memory, or through memory and then the disk. What
 * arrives is put into the caches passed on the way, as converted objects in memory and as raw
 * bytes on disk. An uncached load neither reads nor fills them. The memory cache is one map for
 * the whole process and has no lock, and `Cached` finds an address only after a load has put it
 * there.
 */
#include "downloads/WebResDownloader.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <unordered_map>

#include "core/FileManager.h"
#include "downloads/WebResConversion.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/net/WebRequest.h"

namespace overture {
namespace {

// Both the first part of each storage path and the folder that `DeleteFileCache` removes whole, so
// nothing else may be kept in it.
constexpr std::string_view kCacheFolder = "WebRes";

std::unordered_map<std::string, Value>& MemoryCache() {
    static std::unordered_map<std::string, Value> cache;
    return cache;
}

/// Converts the bytes and keeps the result in memory, unless they are not what was asked for: cached, the
/// sign-in page of a public network would stand in for the image for good.
ConvertedWebRes ConvertAndRemember(const Type& type, const Bytes& bytes, const std::string& url) {
    // A conversion that throws leaves the cache as it was.
    ConvertedWebRes converted = BytesToType(type, bytes, url);
    if (!converted.isPlaceholder) MemoryCache()[url] = converted.object;
    return converted;
}

/// Nothing for an address that could lead out of the cache's folder.
std::optional<std::string> CacheFileOf(std::string_view url) {
    std::string path = WebResDownloader::ToStoragePath(url);
    // Only a part that is exactly ".." counts: "host/a/../b" is refused, while "host/a..b" is let
    // through.
    const bool climbs = std::ranges::count(engine::Split(path, "/\\"), "..") > 0;
    // The operating system would read the path only as far as a null character.
    if (climbs || path.find('\0') != std::string::npos) return std::nullopt;
    return path;
}

/// A cache that cannot hold the file, as when the address ends in "/" or names a folder of the cache, or
/// when the disk is full, costs the next run a download, but must not throw away the one that has arrived.
void WriteToFileCache(const std::string& file, const Bytes& bytes) {
    try {
        FileManager::WriteBytes(file, bytes);
    } catch (const IoError& failure) {
        Log::Warning("[RemoteRes] cannot cache {}: {}", file, failure.Message());
    }
}

void LogLoad(std::string_view url, std::string_view origin) {
    Log::Info("[RemoteRes] load {} (from {})", url, origin);
}

Task<std::optional<Bytes>> Fetch(const std::string& url, bool forceOrigin, bool allowFail) {
    LogLoad(url, "Network");
    return WebResDownloader::RequestByOss(url, forceOrigin, allowFail);
}

// The type is used again after the wait, through its address, so the `Type` object must outlive
// the load. The url is taken by value for the same reason: the caller's string may be gone by
// then.
Task<Value> LoadUncached(const Type* type, std::string url, bool allowFail) {
    const auto bytes = co_await Fetch(url, WebResDownloader::forceOriginForNonCache, allowFail);
    co_return bytes ? BytesToType(*type, *bytes, url).object : Value();
}

Task<Value> LoadThroughMemory(const Type* type, std::string url, bool allowFail) {
    if (MemoryCache().contains(url)) {
        LogLoad(url, "Memory");
        co_return MemoryCache().at(url);
    }
    // A second load of the same address that starts before this one has ended finds nothing in
    // memory and downloads as well; the later result then replaces the earlier one.
    const auto bytes = co_await Fetch(url, false, allowFail);
    co_return bytes ? ConvertAndRemember(*type, *bytes, url).object : Value();
}

Task<Value> LoadThroughFile(const Type* type, std::string url, bool allowFail) {
    if (MemoryCache().contains(url)) co_return MemoryCache().at(url);

    // Without a file name the load skips both the read and the write on disk, but still goes
    // through the memory cache.
    const std::optional<std::string> file = CacheFileOf(url);
    if (const auto stored = file ? FileManager::ReadBytes(*file) : std::nullopt) {
        LogLoad(url, "File");
        // The file holds the body as it came, so it is converted again, to the type of this load,
        // and then found in memory.
        co_return ConvertAndRemember(*type, *stored, url).object;
    }

    const auto bytes = co_await Fetch(url, false, allowFail);
    // An empty body is put into neither cache, so the next load asks the network again.
    if (!bytes || bytes->empty()) co_return Value();
    const auto [object, isPlaceholder] = ConvertAndRemember(*type, *bytes, url);
    // Written only after the conversion, so bytes that made it throw are not stored. A stored
    // placeholder body would be found before the network in later runs.
    if (file && !isPlaceholder) WriteToFileCache(*file, *bytes);
    co_return object;
}

// Goes on waiting after a failure, so that no load is still running when this task ends. The
// failure kept is the first by place in the list and not by time: if the third load fails before
// the second does, the second one's error is thrown.
Task<> AwaitAll(std::vector<Task<Value>> loads) {
    std::exception_ptr firstFailure;
    for (const Task<Value>& load : loads) {
        try {
            co_await load;
        } catch (...) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace

Task<Value> WebResDownloader::LoadAsync(const Type& type, std::string url, CacheType cacheType,
                                        bool allowFail) {
    switch (cacheType) {
        case CacheType::None: return LoadUncached(&type, std::move(url), allowFail);
        case CacheType::Memory: return LoadThroughMemory(&type, std::move(url), allowFail);
        case CacheType::File: return LoadThroughFile(&type, std::move(url), allowFail);
    }
    // Reached for a value that none of the cases names. The error travels in the task, so the
    // caller meets it where it awaits, like any other failed load.
    return Task<Value>::Failed(std::make_exception_ptr(Error("shoud not reach here")));
}

Task<> WebResDownloader::LoadListAsync(const Type& type, const std::vector<std::string>& urlList,
                                       CacheType cacheType) {
    std::vector<Task<Value>> loads;
    loads.reserve(urlList.size());
    for (const std::string& url : urlList) loads.push_back(LoadAsync(type, url, cacheType));
    return AwaitAll(std::move(loads));
}

// The reference stays valid while other addresses are added, since an `unordered_map` does not
// move its elements. A new load of the same address changes the value behind it.
const Value& WebResDownloader::Cached(const std::string& url) {
    if (!MemoryCache().contains(url)) throw Error("[RemoteRes] res: {} not cached", url);
    return MemoryCache().at(url);
}

Task<std::optional<Bytes>> WebResDownloader::RequestByOss(std::string url, bool forceOrigin, bool allowFail) {
    // A "?" even after a query: servers may have come to rely on it.
    if (forceOrigin) url += "?timestamp=" + GetTimeStamp();
    // From here on the address includes any stamp, in the messages too. The cache keys of the
    // callers stay unstamped, as `url` is this call's own copy.
    Log::Info("[WebResDownloader] LoadAsBytesAsync: {}", url);

    auto response = co_await engine::WebRequest::Send({.url = url, .acceptGzip = true}).Response();
    if (!response.outcome.IsComplete()) {
        throw IoError("[WebResDownloader] cannot load {}: {}", url, response.ErrorText());
    }
    if (!response.HasSuccessStatus()) {
        const std::string message = fmt::format("[WebResDownloader] Http error in load {}, code: {}", url,
                                                engine::HttpStatusName(response.status));
        if (!allowFail) throw Error(message);
        Log::Warning("{}", message);
        co_return std::nullopt;
    }
    Log::Info("[GetHttpByteData] Http data length : {}", response.body.size());
    co_return std::move(response.body);
}

std::string WebResDownloader::GetTimeStamp() {
    using std::chrono::system_clock;
    const std::time_t now =
        system_clock::to_time_t(std::chrono::round<std::chrono::seconds>(system_clock::now()));
    std::tm local{};
    localtime_r(&now, &local);
    // The offset is in seconds east of UTC: two hours ahead of it, a clock at 1000 gives "8200".
    return std::to_string(now + local.tm_gmtoff);
}

std::string WebResDownloader::ToStoragePath(std::string_view url) {
    if (url.starts_with("http://") || url.starts_with("https://")) url.remove_prefix(url.find("//") + 2);
    std::string path = fmt::format("{}/{}", kCacheFolder, url);
    std::ranges::replace(path, ':', '_');
    std::ranges::replace(path, '?', '_');
    return path;
}

void WebResDownloader::DeleteFileCache() {
    FileManager::DeleteDirectory(kCacheFolder);
}

}  // namespace overture
