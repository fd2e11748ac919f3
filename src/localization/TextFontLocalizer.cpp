/*
 * Hands its node's text to `LocalizationExtension::ToLocalFont`, which in turn takes the font from
 * here.
 */
#include "localization/TextFontLocalizer.h"

#include "localization/LocalizationExtension.h"

namespace overture {

void TextFontLocalizer::Describe(TypeBuilder<TextFontLocalizer>& type) {
    type.Base<Component>().Field("forceOriginalFont", &TextFontLocalizer::forceOriginalFont_).Private();
}

std::shared_ptr<Font> TextFontLocalizer::DefaultFont() {
    // Weak, so the cache alone does not keep the font loaded. The local `font` holds a newly
    // loaded one until the caller has it.
    static std::weak_ptr<Font> defaultFont;
    std::shared_ptr<Font> font = defaultFont.lock();
    if (!font) defaultFont = font = Font::BuiltIn("Arial.ttf");
    return font;
}

void TextFontLocalizer::OnLanguage(const std::string&) {
    if (!forceOriginalFont_) LocalizationExtension::ToLocalFont(GetNode().Get<Text>());
}

}  // namespace overture
