/*
 * Reads and stores the launcher's language code, and derives one from the system's language while
 * none is stored. The derived code is not written back, so it keeps following the system until
 * `SetLanguageCode` is called.
 */
#include "localization/TranslateDataBase.h"

#include "core/DictionaryUtil.h"
#include "core/StoreKeys.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/System.h"

namespace overture {
namespace {

using engine::KeyValueStore;

constexpr std::string_view kLauncherLanguageKey = StoreKeys::kLauncherLanguage.name;

}  // namespace

std::string TranslateDataBase::LanguageCode() {
    return KeyValueStore::Has(kLauncherLanguageKey) ? KeyValueStore::GetText(kLauncherLanguageKey)
                                                    : GetSysLangCode();
}

void TranslateDataBase::SetLanguageCode(std::string_view code) {
    // Nothing is checked here, so readers must cope with unknown codes, as `LocalConfigManager`
    // does by using "cn".
    KeyValueStore::SetText(kLauncherLanguageKey, code);
}

std::string TranslateDataBase::GetSysLangCode() {
    // "zh" maps to "cn", while "fr" has no entry and gets the fallback, also "cn".
    return DictionaryUtil::TryGet(SysLangToLanguageCode(), engine::System::Language(),
                                  std::string(kFallbackLanguage));
}

const std::map<std::string, std::string>& TranslateDataBase::SysLangToLanguageCode() {
    static const std::map<std::string, std::string> kCodes{{"zh", "cn"}, {"cn", "cn"}, {"en", "en"}};
    return kCodes;
}

}  // namespace overture
