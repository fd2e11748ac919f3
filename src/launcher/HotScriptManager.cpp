#include "launcher/HotScriptManager.h"

#include "content/AotDllManager.h"
#include "engine/base/Log.h"
#include "engine/reflect/CodeLoader.h"
#include "launcher/LauncherRoot.h"
#include "localization/LocalTranslateExtension.h"

namespace overture {

Task<> HotScriptManager::InitHotScripts() {
    using Job = LauncherLoadingPage::Job;
    LauncherRoot::Instance->loadingPage->AddJob(std::make_shared<Job>(
        Job{.descrption = LocalTranslateExtension::LocalizeInRes("LoadAotDll"), .currentValue = 1}));
    co_await AotDllManager::Stuff()->InitAsync();
    LoadAotMetadataFiles();
}

void HotScriptManager::LoadAotMetadataFiles() {
    constexpr auto kMode = engine::MetadataMode::Superset;
    for (const std::string& name : AotDllManager::HotCodeSetting().AotDllList) {
        const Bytes image = HotCodeSetting::Decrypt(AotDllManager::Stuff()->GetAssetData(name));
        const engine::MetadataResult result = engine::GetCodeLoader().TakeMetadata(image, kMode);
        Log::Info("LoadAotMetadata:{}. mode:{} ret:{}", name, NameOf(kMode), NameOf(result));
    }
}

}  // namespace overture
