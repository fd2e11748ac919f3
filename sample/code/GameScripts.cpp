#include "FirstScreen.h"
#include "GameMain.h"
#include "engine/reflect/Module.h"

/// Lists whatever is looked up by name: by scenes, by the start-up list and by the logging console.
void OvertureDescribeModule(overture::Module& module) {
    module.Add<sample::GameMain, sample::SubSystem, sample::FirstScreen>();

    // The editor has this module from the beginning and reads no start-up list. On a device the hook comes
    // too late to run.
    module.AddStartupHook(sample::GameMain::Start);
}
