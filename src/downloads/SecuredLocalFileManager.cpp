/*
 * Serves a file from the local store once its digest matches a record fetched from the server, and
 * otherwise downloads it and stores it anew. Even a load that ends with the stored copy costs one
 * request, while without a copy no record is asked for.
 */
#include "downloads/SecuredLocalFileManager.h"

#include "downloads/HttpDownloader.h"
#include "downloads/LocalFileManager.h"
#include "downloads/Md5Utils.h"
#include "engine/base/Log.h"

namespace overture {
namespace {

Task<std::string> GetMD5FileContentAsync(std::string md5File) {
    try {
        // Goes past the caches on the way, since an old record from one of them would still match
        // an outdated copy.
        const Bytes record = co_await HttpDownloader::RequestByOssAsync(md5File + ".md5", true);
        co_return std::string(engine::AsText(record));
    } catch (const Error&) {
        // The error thrown next names only the file, so the cause is kept in the log.
        Log::Info("{}", engine::FailureReport::Of(std::current_exception()).FullText());
        throw Error("Fail to down load md5 record : {}", md5File);
    }
}

}  // namespace

Task<std::optional<Bytes>> SecuredLocalFileManager::GetLocalFileWithMD5CheckAsync(
    std::string pathFromResDir) {
    if (!LocalFileManager::HasFile(pathFromResDir)) co_return std::nullopt;
    Bytes local = LocalFileManager::GetLocalFileData(pathFromResDir);
    const std::string record = co_await GetMD5FileContentAsync(pathFromResDir);
    if (Md5Utils::GetFileMd5(local) != record) co_return std::nullopt;
    co_return local;
}

Task<Bytes> SecuredLocalFileManager::GetRemoteFileAsync(std::string pathFromResDir, bool forceOrigin,
                                                        bool useLocal) {
    std::optional<Bytes> local = co_await GetLocalFileWithMD5CheckAsync(pathFromResDir);
    if (local && useLocal) co_return std::move(*local);

    Bytes data = co_await HttpDownloader::RequestByOssAsync(pathFromResDir, forceOrigin);
    // Awaited, so that the file is in place once the caller has the bytes; a save that fails makes
    // the load fail too.
    co_await LocalFileManager::SaveToLocalFileAsync(pathFromResDir, data);
    co_return data;
}

}  // namespace overture
