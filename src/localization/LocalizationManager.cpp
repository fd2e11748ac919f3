/*
 * Holds a table of texts for each language and looks keys up in it. The simple lookups take the
 * language from `LanguageManager` at each call, then go through `GetTextAtLanguage`, which tries
 * the second language, reports a miss and falls back to the key. Nothing is cached, so a text
 * added later is found by the next lookup.
 */
#include "localization/LocalizationManager.h"

#include "core/CompositeFormat.h"
#include "core/DictionaryUtil.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"

namespace overture {

std::string LocalizationManager::Language() const {
    return LanguageManager::Language();
}

void LocalizationManager::Add(const std::string& language, const std::string& key,
                              std::optional<std::string> text) {
    languageToDicDic_[language][key] = std::move(text);
}

std::string LocalizationManager::GetText(const std::string& key) const {
    return key.empty() ? "" : GetTextAtLanguage(key, Language());
}

std::string LocalizationManager::GetText(const std::string& key,
                                         const std::vector<std::string>& argList) const {
    // A key without a text becomes the format itself, so placeholders in the key are filled in
    // too.
    return CompositeFormat(GetText(key), argList);
}

std::string LocalizationManager::GetTextAtLanguage(const std::string& key, const std::string& language,
                                                   const std::string& secondLanguage) const {
    auto text = DictionaryUtil::TryGet(GetLanguageDic(language), key);
    // A null entry counts as missing and leads on to the second language; an empty text does not,
    // and is returned as it is.
    if (!text && !secondLanguage.empty()) text = DictionaryUtil::TryGet(GetLanguageDic(secondLanguage), key);
    if (text) return std::move(*text);

    if (OnLog) OnLog(fmt::format("Localize key not found : [{}]", key));
    return key;
}

std::string LocalizationManager::GetKeyByValueAtLanguage(const std::string& value,
                                                         const std::string& language) const {
    for (const auto& [key, text] : GetLanguageDic(language)) {
        // Null entries match no value. The search ends at the first match even if its key is
        // empty, and then gives the value back.
        if (text == value) return key.empty() ? value : key;
    }
    return value;
}

void LocalizationManager::SetText(Text& text, const std::string& key) const {
    text.SetContent(GetText(key));
}

const LocalizationManager::Table& LocalizationManager::GetLanguageDic(const std::string& language) const {
    // Static because a reference to it is returned. Using `find` keeps a mere lookup from adding a
    // language.
    static const Table kEmpty;
    const auto found = languageToDicDic_.find(language);
    return found == languageToDicDic_.end() ? kEmpty : found->second;
}

}  // namespace overture
