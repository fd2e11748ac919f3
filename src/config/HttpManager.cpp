/*
 * Joins the root of the environment in force and the caller's path as they stand, putting no slash
 * between them, and awaits one of two loaders, passing `forceOrigin` on unchanged.
 */
#include "config/HttpManager.h"

#include "config/Remote.h"
#include "downloads/HttpDownloader.h"
#include "downloads/SecuredLocalFileManager.h"

namespace overture {

Task<Bytes> HttpManager::LoadFileFromOssAsync(std::string pathFromResDir, bool forceOrigin) {
    co_return co_await HttpDownloader::RequestByOssAsync(Remote::Stuff()->RootUrl() + pathFromResDir,
                                                         forceOrigin);
}

Task<Bytes> HttpManager::LoadFileFromOssWithMD5CheckAsync(std::string pathFromResDir, bool forceOrigin) {
    co_return co_await SecuredLocalFileManager::GetRemoteFileAsync(
        Remote::Stuff()->RootUrl() + pathFromResDir, forceOrigin);
}

}  // namespace overture
