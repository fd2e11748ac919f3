/*
 * Puts the download cache in one folder below the persistent folder and clears it as a whole,
 * turning an `IoError` into a logged warning and false.
 */
#include "engine/packages/DownloadCache.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/packages/PackageLayout.h"
#include "engine/system/System.h"

namespace overture::engine {

Path DownloadCacheFolder() {
    return System::PersistentFolder() / PackageLayout::kRootFolder;
}

bool ClearDownloadCache() {
    try {
        RemoveFolder(DownloadCacheFolder());
        return true;
    } catch (const IoError& error) {
        Log::Warning("[Packages] {}", error.Message());
        return false;
    }
}

}  // namespace overture::engine
