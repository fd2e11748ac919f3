#include "GameMain.h"

#include "console/CDebug.h"
#include "console/remote/CDebugRemoteListener.h"
#include "engine/system/KeyValueStore.h"
#include "localization/LanguageManager.h"
#include "localization/TranslateDataBase.h"

namespace sample {

using namespace overture;
using engine::KeyValueStore;

void Describe(TypeBuilder<SubSystem>& type) {
    type.Attribute(CDebugSubSystemAttribute{});
    type.Enumerator("StartUp", kStartUp).With(CDebugSubSystemLabelAttribute{"Start-up"});
    type.Enumerator("Screens", kScreens);
}

void GameMain::Describe(TypeBuilder<GameMain>& type) {
    type.Method("Start", &Start).Private().Method("SetLanguage", &SetLanguage);
}

void GameMain::Start() {
    CDebug::Log(fmt::format("The code of content version {} is running", CONTENT_VERSION), kStartUp);

    // The game begins in the launcher's language, until the player has chosen one.
    const std::string launcherLanguage = TranslateDataBase::LanguageCode();
    if (!KeyValueStore::Has("language") && LanguageManager::IsLanguageValid(launcherLanguage)) {
        SetLanguage(launcherLanguage);
    }

    // Off unless asked for: whoever reaches the port can read the log and run this module's static methods.
    if (KeyValueStore::GetInt("Sample.RemoteLog") == 1) CDebugRemoteListener::Start(/*ignoreEditor=*/false);
}

void GameMain::SetLanguage(const std::string& code) {
    LanguageManager::SetLanguage(code);
    CDebug::Log("The language is now " + code, kScreens);
}

}  // namespace sample
