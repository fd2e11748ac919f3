/*
 * Offers the game's texts and fonts to code that has no localizer component at hand. Plain lookups
 * go to `LocalizationManager` and give a text once, while binding leaves a `TextLocalizer` on the
 * node that follows later changes of language.
 */
#include "localization/LocalizationExtension.h"

#include "engine/base/Strings.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizationManager.h"
#include "localization/TextFontLocalizer.h"
#include "localization/TextLocalizer.h"

namespace overture {

std::string LocalizationExtension::Localize(std::string_view key) {
    return engine::IsBlank(key) ? "" : LocalizationManager::Stuff()->GetText(std::string(engine::Trim(key)));
}

std::string LocalizationExtension::Localize(std::string_view key, const std::vector<std::string>& paramList) {
    if (key.empty()) return std::string(LanguageManager::NoLocalization);
    return LocalizationManager::Stuff()->GetText(std::string(key), paramList);
}

void LocalizationExtension::Localize(Ref<Text> text, std::string_view key) {
    Ref<TextLocalizer> localizer = text->GetNode().Get<TextLocalizer>();
    if (!localizer) localizer = text->GetNode().Add<TextLocalizer>();
    localizer->key = engine::Trim(key);
    // Forced because the localizer remembers only the language it last set, not the key: a second
    // key under the same language would otherwise leave the old text standing.
    localizer->RefreshIfNeed(true);
}

void LocalizationExtension::ToLocalFont(Ref<Text> text) {
    if (text && LocalizationManager::Stuff()->Language() == "tw")
        text->SetFont(TextFontLocalizer::DefaultFont());
}

void LocalizationExtension::TemplateToLocalFont(Ref<Node> go) {
    for (const Ref<Node>& child : go->Children()) TemplateToLocalFont(child);
    // The check makes repeated calls on the same tree harmless, since a node gets no second
    // localizer.
    if (go->Get<Text>() && !go->Get<TextFontLocalizer>()) go->Add<TextFontLocalizer>();
}

}  // namespace overture
