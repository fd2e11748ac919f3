#pragma once

namespace overture {

/// Where a web resource is kept once it has been fetched.
enum class CacheType {
    None,    ///< Nowhere: every load goes to the network.
    Memory,  ///< The converted object, for the rest of the run.
    File,    ///< As `Memory`, and its bytes in the file cache, where they never expire.
};

}  // namespace overture
