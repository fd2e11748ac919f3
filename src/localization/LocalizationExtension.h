#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace overture {

/// What the localizer components do, for code to call. Main thread only.
class LocalizationExtension {
public:
    /// The game's text for the trimmed key. Empty for a blank key.
    static std::string Localize(std::string_view key);
    /// The text of the untrimmed key as a `CompositeFormat`; `LanguageManager::NoLocalization` for the empty
    /// key.
    static std::string Localize(std::string_view key, const std::vector<std::string>& paramList);

    /// Binds the text to the trimmed key through its node's `TextLocalizer`, which is added if need be.
    static void Localize(Ref<Text> text, std::string_view key);

    /// Under the language "tw", gives the text the built-in font for good. An absent text is passed over.
    static void ToLocalFont(Ref<Text> text);
    /// Adds a `TextFontLocalizer` to every text from `go` down that has none.
    static void TemplateToLocalFont(Ref<Node> go);
};

}  // namespace overture
