/*
 * Picks the one node to show, then sets every known node active or inactive by comparing it with
 * that one, so a node listed for several languages gets the same answer each time.
 */
#include "localization/ObjectLocalizer.h"

#include "core/DictionaryUtil.h"

namespace overture {

void ObjectLocalizer::Describe(TypeBuilder<ObjectLocalizer>& type) {
    type.Base<Component>()
        .Field("defaultObject", &ObjectLocalizer::defaultObject)
        .Field("languageToObjectDic", &ObjectLocalizer::languageToObjectDic);
}

void ObjectLocalizer::OnLanguage(const std::string& language) {
    const Ref<Node> shown = DictionaryUtil::TryGet(languageToObjectDic, language, defaultObject);
    std::vector<Ref<Node>> nodes = DictionaryUtil::GetValueList(languageToObjectDic);
    // The default joins the list so that it is hidden when the language has a node of its own.
    nodes.push_back(defaultObject);
    for (const Ref<Node>& node : nodes) {
        if (node) node->SetActive(node == shown);
    }
}

}  // namespace overture
