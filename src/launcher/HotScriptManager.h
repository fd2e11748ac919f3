#pragma once

#include "core/StuffObject.h"
#include "engine/task/Task.h"

namespace overture {

/// The older way of handing metadata images to the code loader: from enciphered files that `HotCodeSetting`
/// lists. No step of the boot takes it. Main thread only.
class HotScriptManager : public StuffObject<HotScriptManager> {
public:
    /// Needs the loading page. Fails at the first file that is missing or cannot be deciphered; what the
    /// loader says of an image is only logged.
    Task<> InitHotScripts();

private:
    static void LoadAotMetadataFiles();
};

}  // namespace overture
