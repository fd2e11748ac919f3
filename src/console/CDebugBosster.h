#pragma once

#include "console/SubSystem.h"
#include "engine/base/Log.h"

namespace overture {

/// Turns the engine's own messages into records, as far as the settings' capture switches say so.
class CDebugBosster {
public:
    using EngineNativeSubSystem = overture::EngineNativeSubSystem;

    /// The start-up hook. The capture lasts for the rest of the run; a second call changes nothing.
    static void RuntimeOnLoad();

private:
    static void OnEngineLog(const engine::LogMessage& message);
};

}  // namespace overture
