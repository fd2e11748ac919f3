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

    /// Creates one of the log's folders where it is missing. Anything else that stands where the log root or
    /// a folder inside it belongs is damage: it is set aside as NAME.damaged, and the engine's log says so.
    /// Throws `IoError` where that cannot be done.
    static void CreateFolder(const Path& folder);
};

}  // namespace overture
