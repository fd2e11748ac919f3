#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Signal.h"

namespace overture {

/// The game's language, which the localizer components follow. Main thread only.
class LanguageManager {
public:
    static constexpr std::string_view NoLocalization = "没有本地化";
    static constexpr std::string_view kFallbackLanguage = "cn";

    /// The stored choice if the build offers it, else the fallback, offered or not.
    static std::string Language();
    /// Stores the choice and announces it, changed or not. Throws `ArgumentError` unless the build offers it.
    static void SetLanguage(std::string language);
    /// Carries the new code, inside `SetLanguage`.
    static Signal<const std::string&>& LanguageChanged();

    /// The codes in the manifest's "language.list", read once.
    static const std::vector<std::string>& LanguageList();
    static bool IsLanguageValid(const std::string& language);
};

}  // namespace overture
