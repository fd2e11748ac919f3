#pragma once

#include <string_view>

#include "engine/packages/PackageLayout.h"

namespace overture {

struct StreamingAssetsDefine {
    /// The folder of the streaming assets that holds the packages which ship with the application.
    static constexpr std::string_view RootFolderName = engine::PackageLayout::kRootFolder;
};

}  // namespace overture
