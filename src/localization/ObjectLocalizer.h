#pragma once

#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Node.h"
#include "localization/LanguageFollower.h"

namespace overture {

/// Keeps the node that was made for the game's language active, and those of the other languages inactive.
class ObjectLocalizer final : public LanguageFollower {
public:
    static void Describe(TypeBuilder<ObjectLocalizer>& type);

    /// Shown for a language without an entry. May be absent.
    Ref<Node> defaultObject;
    /// One node may serve several languages.
    OrderedMap<std::string, Ref<Node>> languageToObjectDic;

private:
    void OnLanguage(const std::string& language) override;
};

}  // namespace overture
