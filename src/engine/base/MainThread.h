#pragma once

namespace overture::engine {

/// Whether this is the thread that runs the frames: the one that loaded the library, unless another has
/// claimed the role.
bool IsMainThread();
void ClaimMainThread();

}  // namespace overture::engine
