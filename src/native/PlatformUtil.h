#pragma once

#include <string>

namespace overture {

/// The names of the running platform.
class PlatformUtil {
public:
    /// As the content server's folders spell it: "android", "ios", "webGL", "windows" or "editor".
    static std::string RuntimePlatformName();
    /// As builds are labelled: "Android", "iOS", "WebPlayer", "WindowsPlayer" or "WindowsEditor".
    static std::string RuntimePlatformToBuildTarget();
};

}  // namespace overture
