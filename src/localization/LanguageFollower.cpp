#include "localization/LanguageFollower.h"

#include "localization/LanguageManager.h"

namespace overture {

void LanguageFollower::OnEnable() {
    // Connected first, since following the language may disable this very component.
    connection_ = LanguageManager::LanguageChanged().Connect(
        this, [this](const std::string& language) { OnLanguage(language); });
    OnLanguage(LanguageManager::Language());
}

void LanguageFollower::OnDisable() {
    LanguageManager::LanguageChanged().Disconnect(connection_);
}

}  // namespace overture
