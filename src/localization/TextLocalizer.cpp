/*
 * Writes the text for `key` into the node's text component at a change of language or on a forced
 * refresh. A `TransformedTextLocalizer` found at creation is turned along with it.
 */
#include "localization/TextLocalizer.h"

#include "localization/LocalizationManager.h"
#include "localization/TextFontLocalizer.h"

namespace overture {

void TextLocalizer::Describe(TypeBuilder<TextLocalizer>& type) {
    type.Base<Component>().Field("key", &TextLocalizer::key);
}

void TextLocalizer::RefreshIfNeed(bool force) {
    // Leaves before the language is noted, so a key filled in later is not mistaken for one
    // already shown.
    if (!text_ || key.empty()) return;
    const LocalizationManager& manager = *LocalizationManager::Stuff();
    const std::string language = manager.Language();
    if (!force && language == lastLocalizeLanguage_) return;

    if (transformedTextLocalizer_) transformedTextLocalizer_->SetLanguage(language);
    manager.SetText(*text_, key);
    lastLocalizeLanguage_ = language;
}

void TextLocalizer::OnCreate() {
    text_ = GetNode().Get<Text>();
    transformedTextLocalizer_ = GetNode().Get<TransformedTextLocalizer>();
    if (!GetNode().Get<TextFontLocalizer>()) GetNode().Add<TextFontLocalizer>();
}

}  // namespace overture
