/*
 * Loads the console's settings on first use and gives the reflection layer the names of their
 * fields.
 */
#include "console/CDebugSettings.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/AssetSource.h"
#include "engine/system/System.h"

namespace overture {

// Null until the first call of `Instance()`, which loads on finding it so.
std::shared_ptr<CDebugSettings> CDebugSettings::instance_;

/// The defaults come first, because what is logged below may be captured, and that reads the settings.
void CDebugSettings::LoadInstance() {
    instance_ = std::make_shared<CDebugSettings>();
    Log::Guard([] {
        if (auto asset = engine::BuiltInResources().Load<CDebugSettings>("CDebugSettings")) {
            // Replaced only once the load has returned an asset, so a load that throws leaves the
            // defaults in place.
            instance_ = std::move(asset);
        } else if (!engine::System::IsEditor()) {
            Log::Warning("[CDebugSettings] no such asset among the built-in resources; using the defaults");
        }
    });
}

// The names are bound to the members themselves, not to the setters, so values that come in this
// way are not clamped: a `_keepLogFileCount` of 0 stays 0, while `SetKeepLogFileCount(0)` stores
// 1. `_limitLogCount` is clamped when it is read instead, so 5 counts as 10000.
void CDebugSettings::Describe(TypeBuilder<CDebugSettings>& type) {
    // clang-format off
    type.Field("SplitLogFile", &CDebugSettings::SplitLogFile)
        .Field("_LogWriteLine", &CDebugSettings::logWriteLine_).Private()
        .Field("_WarningWriteLine", &CDebugSettings::warningWriteLine_).Private()
        .Field("_ErrorWriteLine", &CDebugSettings::errorWriteLine_).Private()
        .Field("msgWithFileInfo", &CDebugSettings::msgWithFileInfo)
        .Field("_keepLogFileCount", &CDebugSettings::keepLogFileCount_).Private()
        .Field("catchNativeLog", &CDebugSettings::catchNativeLog)
        .Field("catchNativeWarning", &CDebugSettings::catchNativeWarning)
        .Field("catchNativeError", &CDebugSettings::catchNativeError)
        .Field("catchNativeException", &CDebugSettings::catchNativeException)
        .Field("_port", &CDebugSettings::port_).Private()
        .Field("_IgnoreSkip", &CDebugSettings::ignoreSkip_).Private()
        .Field("_SubSystemDefinedAssembly", &CDebugSettings::subSystemDefinedAssembly_).Private()
        .Field("_limitLogCount", &CDebugSettings::limitLogCount_).Private()
        .Field("routeProbeAddress", &CDebugSettings::routeProbeAddress);
    // clang-format on
}

}  // namespace overture
