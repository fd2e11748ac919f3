#pragma once

#include <optional>
#include <string>

#include "downloads/HttpDownloadException.h"
#include "engine/net/WebRequest.h"

namespace overture {

/// One GET of a full address, with nothing cached. Main thread only.
class HttpDownloader {
public:
    /// `forceOrigin` goes past the caches on the way, with a random stamp. The task fails with an
    /// `HttpDownloadException`, or with an `ArgumentError` for an address that cannot be requested at all.
    static Task<Bytes> RequestByOssAsync(const std::string& pathFromResDir, bool forceOrigin);
    /// Also hands out the request, to watch or abort it: nothing when none could be made.
    static Task<Bytes> RequestByOssAsync(const std::string& pathFromResDir, bool forceOrigin,
                                         std::optional<engine::WebRequest>& webRequest);
};

}  // namespace overture
