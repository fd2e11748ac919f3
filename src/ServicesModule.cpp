/*
 * Makes the services' types and start-up hooks known to the engine under one module name.
 * `AddServicesModule` only hands over the name and the function `ListTypes`; the engine supplies
 * the `Module` that this function fills. Types go in as template arguments and hooks as plain
 * function pointers, so nothing here creates an object or runs a hook.
 */
#include "ServicesModule.h"

#include "config/EnvManager.h"
#include "config/GameManifestManager.h"
#include "config/Remote.h"
#include "config/RemoteMaintain.h"
#include "console/CDebugBosster.h"
#include "console/ManagedLogFile.h"
#include "console/remote/CDebugRemoteListener.h"
#include "content/ResPackageManager.h"
#include "content/SceneAssetManager.h"
#include "core/CsvConfig.h"
#include "core/linker/CodeLinkerObject.h"
#include "engine/reflect/Module.h"
#include "launcher/BackgroundTimer.h"
#include "launcher/GameAdvice.h"
#include "launcher/GameAdviceAnimation.h"
#include "launcher/GameLoaderBackground.h"
#include "launcher/GameLogo.h"
#include "launcher/LauncherDialog.h"
#include "launcher/LauncherExceptionPage.h"
#include "launcher/LauncherLabel.h"
#include "launcher/LauncherLoadingPage.h"
#include "launcher/LauncherRoot.h"
#include "launcher/LauncherSplashPage.h"
#include "launcher/LauncherUiManager.h"
#include "launcher/LoadingMusic.h"
#include "launcher/controls/DebbugerButton.h"
#include "launcher/controls/EventTriggerListener.h"
#include "launcher/controls/LongPressDetector.h"
#include "launcher/controls/ScrollView.h"
#include "launcher/preset/GamePresetModel.h"
#include "launcher/preset/PresetPage.h"
#include "localization/LoadingPageTranslateRow.h"
#include "localization/LocalConfigManager.h"
#include "localization/LocalizationManager.h"
#include "localization/ObjectLocalizer.h"
#include "localization/PositionLocalizer.h"
#include "localization/TextFontLocalizer.h"
#include "localization/TextLocalizer.h"
#include "localization/TransformedTextLocalizer.h"
#include "native/BridgeReceiver.h"
#include "render/BlurFeatures.h"
#include "render/FastBloomFeature.h"
#include "render/GrabEffects.h"
#include "render/MaskTexBlur.h"
#include "render/UIGrabPass.h"
#include "render/UIGrabPassFeature.h"
#include "render/UnitHiddenRenderFeature.h"

namespace overture {
namespace {

// A type has to be declared before it can be named here, so a new entry needs its header among the
// includes as well.
void ListTypes(Module& module) {
    // In the order of the folders.
    module.Add<CsvConfig, CodeLinkerObject>();
    // Both receivers are listed without a platform condition, so both classes have to be declared
    // wherever this file is built.
    module.Add<AndroidBridgeReceiver, IosBridgeReceiver>();
    module.Add<GameManifestManager, EnvManager, Remote, RemoteMaintain>();
    // The hooks are passed by name and not called. They are added in this order, `RuntimeOnLoad`
    // before `TryArchiveOnPlay`.
    module.Add<CDebugRemoteListener>()
        .AddStartupHook(CDebugBosster::RuntimeOnLoad)
        .AddStartupHook(ManagedLogFile::TryArchiveOnPlay);
    module.Add<LocalConfigManager, LoadingPageTranslateRow>();
    module.Add<LocalizationManager, TextLocalizer, TextFontLocalizer, TransformedTextLocalizer>();
    module.Add<ObjectLocalizer, PositionLocalizer>();
    // `ResPackageDownloader` has no include of its own name. Its declaration comes in through one
    // of the headers above, so an include that seems to match no entry may still be needed.
    module.Add<ResPackageManager, ResPackageDownloader, SceneAssetManager>();
    module.Add<LauncherUiManager, LauncherLabel, LauncherDialog, LauncherExceptionPage>();
    module.Add<LauncherLoadingPage, LoadingMusic, GameLoaderBackground, BackgroundTimer>();
    module.Add<LauncherSplashPage, GameAdvice, GameAdviceAnimation, GameLogo>();
    module.Add<DebbugerButton, EventTriggerListener, LongPressDetector, ScrollView>();
    module.Add<UIGrabPassFeature, UIGrabPass, UnitHiddenRenderFeature, FastBloomFeature>();
    module.Add<MaskBlurFeature, MobileBlurFeature, MobileBlurWithUIFeature, MaskTexBlur>();
    module.Add<AirDistortionFeature, HueFeature, InverseColorFeature>();
    // `LauncherBooster` and `DashboardItemView` also arrive through headers that bear other names.
    module.Add<LauncherRoot, LauncherBooster, PresetPage, GamePresetModel, DashboardItemView>();
    module.Add<DashboardItemDropDownGroup, DashboardItemLabelGroup, DashboardItemCheckboxGroup>();
}

}  // namespace

void AddServicesModule() {
    // The name is the one that the header promises to callers. `ListTypes` has internal linkage,
    // so this pointer is the way to it from outside.
    Modules::Add("Overture", ListTypes);
}

}  // namespace overture
