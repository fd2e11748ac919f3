/*
 * Keeps the game's language code in the key-value store and checks it against the manifest's list,
 * both on reading and on writing. `SetLanguage` stores the code first and announces it afterwards.
 * The checks share one list, which the first of them builds.
 */
#include "localization/LanguageManager.h"

#include "config/GameManifestManager.h"
#include "core/ArrayUtil.h"
#include "core/StoreKeys.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/system/KeyValueStore.h"

namespace overture {
namespace {

constexpr std::string_view kStoreKey = StoreKeys::kLanguage.name;

}  // namespace

std::string LanguageManager::Language() {
    const std::string stored = engine::KeyValueStore::GetText(kStoreKey);
    // A stored code that the build does not offer is passed over but not erased, so it counts
    // again once a build lists it.
    return !stored.empty() && IsLanguageValid(stored) ? stored : std::string(kFallbackLanguage);
}

void LanguageManager::SetLanguage(std::string language) {
    if (!IsLanguageValid(language)) {
        throw ArgumentError("language {} is invalid, forget to config in luncher-manifest.json?", language);
    }
    engine::KeyValueStore::SetText(kStoreKey, language);
    Log::Info("Language set to : [{}]", language);
    // Must follow the store: `TextLocalizer` ignores the code it is handed and reads the language
    // back through `Language()`.
    LanguageChanged().Emit(language);
}

Signal<const std::string&>& LanguageManager::LanguageChanged() {
    static Signal<const std::string&> signal;
    return signal;
}

const std::vector<std::string>& LanguageManager::LanguageList() {
    static std::optional<std::vector<std::string>> languageList;
    if (!languageList) {
        languageList.emplace();
        for (const auto& code : engine::Split(GameManifestManager::Stuff()->Get("language.list", ""), ",")) {
            // From "cn, en" this makes "cn" and "en"; untrimmed, " en" would never match the code
            // "en".
            languageList->emplace_back(engine::Trim(code));
        }
    }
    return *languageList;
}

bool LanguageManager::IsLanguageValid(const std::string& language) {
    return ArrayUtil::Contains(LanguageList(), language);
}

}  // namespace overture
