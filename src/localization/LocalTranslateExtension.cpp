/*
 * Answers blank or empty keys itself and hands the others to `LocalConfigManager`, whose table is
 * read then if it has not been before.
 */
#include "localization/LocalTranslateExtension.h"

#include "engine/base/Strings.h"
#include "localization/LocalConfigManager.h"

namespace overture {

std::string LocalTranslateExtension::LocalizeInRes(std::string_view key) {
    return engine::IsBlank(key) ? "" : LocalConfigManager::Stuff()->GetText(engine::Trim(key));
}

std::string LocalTranslateExtension::LocalizeInRes(std::string_view key,
                                                   const std::vector<std::string>& paramList) {
    // Only the empty key stops here; one made of spaces is looked up as it stands.
    return key.empty() ? "" : LocalConfigManager::Stuff()->GetText(key, paramList);
}

}  // namespace overture
