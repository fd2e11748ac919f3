#pragma once

#include "console/CDebugConfig.h"
#include "engine/system/System.h"

namespace overture {

class LogFilePathConfig {
public:
    /// In the persistent folder; for the editor, beside the game folder.
    static Path root() {
        using engine::System;
        return (System::IsEditor() ? System::GameFolder().parent_path() : System::PersistentFolder()) /
               "Tessavane";
    }

    /// Holds a folder for each log set.
    static Path versionRoot() { return root() / CDebugConfig::version; }
};

}  // namespace overture
