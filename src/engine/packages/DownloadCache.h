#pragma once

#include "engine/base/Files.h"

namespace overture::engine {

/// Where all packages keep what they have downloaded: a folder for each below the persistent folder.
Path DownloadCacheFolder();

/// Removes every downloaded bundle and saved version, and says whether that worked; the reason why not goes
/// to the log. Bundles that are open stay readable, and the next download pass fetches what is missing.
bool ClearDownloadCache();

}  // namespace overture::engine
