#include "ServicesModule.h"

#include "core/CsvConfig.h"
#include "core/linker/CodeLinkerObject.h"
#include "engine/reflect/Module.h"
#include "localization/LoadingPageTranslateRow.h"
#include "localization/LocalConfigManager.h"
#include "native/BridgeReceiver.h"

namespace overture {
namespace {

void ListTypes([[maybe_unused]] Module& module) {
    // In the order of the folders.
    module.Add<CsvConfig, CodeLinkerObject>();
    module.Add<AndroidBridgeReceiver, IosBridgeReceiver>();
    module.Add<LocalConfigManager, LoadingPageTranslateRow>();
}

}  // namespace

void AddServicesModule() {
    Modules::Add("Overture", ListTypes);
}

}  // namespace overture
