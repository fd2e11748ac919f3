#pragma once

#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "localization/LanguageFollower.h"
#include "localization/TransformedTextLocalizer.h"

namespace overture {

/// Keeps its node's text at the game's text for a key. Without a text or a key it does nothing.
/// When it wakes it gives its node a `TextFontLocalizer`, unless there is one.
class TextLocalizer final : public LanguageFollower {
public:
    static void Describe(TypeBuilder<TextLocalizer>& type);

    /// Sets the text, unless it was last set for the language in force and `force` is off.
    void RefreshIfNeed(bool force = false);

    std::string key;

private:
    void OnCreate() override;
    void OnLanguage(const std::string&) override { RefreshIfNeed(); }

    std::optional<std::string> lastLocalizeLanguage_;
    Ref<Text> text_;
    Ref<TransformedTextLocalizer> transformedTextLocalizer_;
};

}  // namespace overture
