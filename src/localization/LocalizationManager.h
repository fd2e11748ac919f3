#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/StuffObject.h"
#include "engine/base/OrderedMap.h"

namespace overture {

namespace engine {
class Text;
}

/// The game's texts by language and key. The game's code fills the tables. Main thread only.
class LocalizationManager final : public StuffObject<LocalizationManager> {
public:
    /// Is told of every key that has no text.
    static inline std::function<void(const std::string& message)> OnLog;

    std::string Language() const;

    /// Replaces an earlier text. The empty text counts as one; null does not.
    void Add(const std::string& language, const std::string& key, std::optional<std::string> text);

    /// The text in the game's language, else the key. Empty for the empty key.
    std::string GetText(const std::string& key) const;
    /// The same as a `CompositeFormat`.
    std::string GetText(const std::string& key, const std::vector<std::string>& argList) const;
    /// The text in the first language, else in the second, else the key.
    std::string GetTextAtLanguage(const std::string& key, const std::string& language,
                                  const std::string& secondLanguage = "") const;

    /// The earliest key with that text, else the text itself.
    std::string GetKeyByValueAtLanguage(const std::string& value, const std::string& language = "cn") const;

    void SetText(engine::Text& text, const std::string& key) const;

private:
    using Table = OrderedMap<std::string, std::optional<std::string>>;

    /// An empty table for a language that has none.
    const Table& GetLanguageDic(const std::string& language) const;

    std::map<std::string, Table> languageToDicDic_;
};

}  // namespace overture
