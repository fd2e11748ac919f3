#pragma once

#include <map>
#include <string>
#include <string_view>

namespace overture {

/// The launcher's language, which is a setting apart from the game's. Main thread only.
class TranslateDataBase {
public:
    static constexpr std::string_view kFallbackLanguage = "cn";

    /// The stored code, whatever it is, or `GetSysLangCode()` when none has been stored.
    static std::string LanguageCode();
    static void SetLanguageCode(std::string_view code);

    /// The code for the system's language; the fallback for one that is not mapped.
    static std::string GetSysLangCode();
    static const std::map<std::string, std::string>& SysLangToLanguageCode();
};

}  // namespace overture
