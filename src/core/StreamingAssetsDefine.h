#pragma once

#include <string_view>

namespace overture {

struct StreamingAssetsDefine {
    /// The folder of the streaming assets that holds the packages which ship with the application.
    static constexpr std::string_view RootFolderName = "packages";
};

}  // namespace overture
