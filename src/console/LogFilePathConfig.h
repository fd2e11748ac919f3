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

    /// Anything but a folder that stands where the log root or a folder inside it on the way to `folder`
    /// belongs is damage: it is set aside as NAME.damaged, and the engine's log says so. Makes no folder.
    /// Throws `IoError` where that cannot be done.
    static void ClearTheWay(const Path& folder);
    /// Clears the way, then creates the folder where it is missing.
    static void CreateFolder(const Path& folder);
};

}  // namespace overture
