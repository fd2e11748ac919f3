#pragma once

#include <memory>

#include "engine/ui/Font.h"
#include "localization/LanguageFollower.h"

namespace overture {

/// Applies `LocalizationExtension::ToLocalFont` to its node's text, unless "forceOriginalFont" is set.
class TextFontLocalizer final : public LanguageFollower {
public:
    static void Describe(TypeBuilder<TextFontLocalizer>& type);

    /// The built-in font, which has the traditional characters that a game's own fonts may lack.
    static std::shared_ptr<Font> DefaultFont();

private:
    void OnLanguage(const std::string& language) override;

    bool forceOriginalFont_ = false;
};

}  // namespace overture
