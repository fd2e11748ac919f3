#pragma once

#include "engine/task/Task.h"

namespace overture {

class GameCacheClearManager {
public:
    /// If the game has asked for it, empties the download cache and tells the player how that went. The
    /// request is used up even when the clear fails. Without one, this is complete at once.
    static Task<> TryClearCacheAsync();
};

}  // namespace overture
