/*
 * Remembers the node's starting position and, at each enabling, sets either the language's
 * position or that one.
 */
#include "localization/PositionLocalizer.h"

#include "core/DictionaryUtil.h"
#include "engine/scene/Node.h"
#include "localization/LanguageManager.h"

namespace overture {

void PositionLocalizer::Describe(TypeBuilder<PositionLocalizer>& type) {
    type.Base<Component>()
        .Field("languageToObjectDic", &PositionLocalizer::languageToObjectDic)
        .Field("origin", &PositionLocalizer::origin_)
        .Private();
}

void PositionLocalizer::OnCreate() {
    // Has to be read before `OnEnable` first moves the node, or a language's position would pass
    // for the origin.
    origin_ = GetNode().LocalPosition();
}

void PositionLocalizer::OnEnable() {
    GetNode().SetLocalPosition(
        DictionaryUtil::TryGet(languageToObjectDic, LanguageManager::Language(), origin_));
}

}  // namespace overture
