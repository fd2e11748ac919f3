#pragma once

#include <string>

namespace overture {

/// The names of the running platform.
class PlatformUtil {
public:
    /// As the content server's folders spell it: "android", "ios", "webGL", "windows" or "editor".
    /// Throws `InvalidOperationError` in a macOS or Linux player, which have no folder there.
    static std::string RuntimePlatformName();
    /// As builds are labelled: "Android", "iOS", "WindowsPlayer", "OSXEditor" and so on.
    static std::string RuntimePlatformToBuildTarget();
};

}  // namespace overture
