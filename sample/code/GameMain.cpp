#include "GameMain.h"

#include "console/CDebug.h"
#include "console/remote/CDebugRemoteListener.h"
#include "engine/system/KeyValueStore.h"
#include "localization/LanguageManager.h"
#include "localization/TranslateDataBase.h"

namespace sample {

using namespace overture;
using engine::KeyValueStore;

/// Set once the player has chosen a language; until then "language" only mirrors the launcher's.
constexpr std::string_view kLanguageChosenKey = "Sample.LanguageChosen";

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

    // Until the player chooses one, the game follows the launcher's language at every start, which follows
    // the system's.
    const std::string launcherLanguage = TranslateDataBase::LanguageCode();
    if (KeyValueStore::GetInt(kLanguageChosenKey) != 1 &&
        LanguageManager::IsLanguageValid(launcherLanguage)) {
        LanguageManager::SetLanguage(launcherLanguage);
    }

    // Off unless asked for: whoever reaches the port can read the log and run this module's static methods.
    if (KeyValueStore::GetInt("Sample.RemoteLog") == 1) CDebugRemoteListener::Start(/*ignoreEditor=*/false);
}

void GameMain::SetLanguage(const std::string& code) {
    LanguageManager::SetLanguage(code);
    KeyValueStore::SetInt(kLanguageChosenKey, 1);
    CDebug::Log("The language is now " + code, kScreens);
}

}  // namespace sample
