#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "downloads/CacheType.h"
#include "engine/base/Bytes.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/task/Task.h"

namespace overture {

/// Fetches an http or https resource as a `std::string`, `Bytes`, `Texture`, `Sprite` or `AudioClip` (of a
/// WAV file), through a memory cache and a file cache. Main thread only.
///
/// The memory cache knows only the address: whatever was loaded first is what every later load finds.
class WebResDownloader {
public:
    /// Whether a load that caches nothing also goes past the caches on the way, with a time stamp.
    static inline bool forceOriginForNonCache = true;

    /// Null when the memory cache has the address as another type, for an empty body under `CacheType::File`,
    /// and, with `allowFail`, for an error status. A broken transfer always fails, with an `IoError`.
    /// What is asked for as an image and is none gives an empty 2 x 2 picture, which is not cached. A file
    /// that the cache cannot write is warned of, and the load still succeeds.
    template <class T>
    static Task<std::shared_ptr<T>> LoadAsync(std::string url, CacheType cacheType = CacheType::File,
                                              bool allowFail = false) {
        co_return IfA<T>(co_await LoadAsync(TypeOf<T>(), std::move(url), cacheType, allowFail));
    }
    static Task<Value> LoadAsync(const Type& type, std::string url, CacheType cacheType = CacheType::File,
                                 bool allowFail = false);

    /// Fills the caches with all of them at once. Ends when all have, with the first failure in the list.
    template <class T>
    static Task<> LoadListAsync(const std::vector<std::string>& urlList,
                                CacheType cacheType = CacheType::File) {
        return LoadListAsync(TypeOf<T>(), urlList, cacheType);
    }

    /// From the memory cache alone. Null when it is of another type; throws when it is not there.
    template <class T>
    static std::shared_ptr<T> Get(const std::string& url) {
        return IfA<T>(Cached(url));
    }

    /// The bare GET. With `allowFail`, an error status gives a warning and nothing.
    static Task<std::optional<Bytes>> RequestByOss(std::string url, bool forceOrigin, bool allowFail);
    /// Seconds since 1970 on the local wall clock.
    static std::string GetTimeStamp();

    /// Where the file cache keeps the resource, below the persistent folder. The cache leaves an address
    /// alone whose path would lead out of its folder.
    static std::string ToStoragePath(std::string_view url);
    /// The memory cache stays as it is.
    static void DeleteFileCache();

    /// Always 0: loads do not report their progress.
    static float GetProgress(std::string_view /*pathFromResDir*/) { return 0; }

private:
    static Task<> LoadListAsync(const Type& type, const std::vector<std::string>& urlList,
                                CacheType cacheType);
    static const Value& Cached(const std::string& url);

    template <class T>
    static std::shared_ptr<T> IfA(const Value& value) {
        return !value.IsNull() && value.TryAs<T>() ? value.To<std::shared_ptr<T>>() : nullptr;
    }
};

}  // namespace overture
