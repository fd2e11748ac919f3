/*
 * Turns a text node for some languages and back for the others. `quartersTurned_` records the turn
 * in effect, so each change first undoes the old turn and then applies the new one.
 */
#include "localization/TransformedTextLocalizer.h"

#include <glm/gtc/quaternion.hpp>

#include "core/ArrayUtil.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace overture {

void TransformedTextLocalizer::Describe(TypeBuilder<TransformedTextLocalizer>& type) {
    type.Base<Component>();
    type.Field("leftRotateLangList", &TransformedTextLocalizer::leftRotateLangList_).Private();
    type.Field("rightRotateLangList", &TransformedTextLocalizer::rightRotateLangList_).Private();
}

void TransformedTextLocalizer::SetLanguage(const std::string& langCode) {
    if (!GetNode().Get<Text>()) return;
    // Going from a right-turned language to a left-turned one runs 1, 0, -1; setting the same
    // language twice ends where it began.
    Turn(-quartersTurned_);
    if (ArrayUtil::Contains(rightRotateLangList_, langCode)) {
        Turn(1);
    } else if (ArrayUtil::Contains(leftRotateLangList_, langCode)) {
        Turn(-1);
    }
}

void TransformedTextLocalizer::Turn(int quarters) {
    if (quarters == 0) return;
    quartersTurned_ += quarters;

    Node& node = GetNode();
    const Quat turn = glm::angleAxis(glm::radians(90.0f * quarters), Vec3(0, 0, 1));
    node.SetLocalRotation(glm::normalize(node.LocalRotation() * turn));
    // One swap fits an odd number of quarters, and the callers pass only 1, 0 or -1. A size of 100
    // by 40 becomes 40 by 100, and the turn back restores it.
    if (LayoutRect* rect = node.Layout()) rect->SetSize({rect->Size().y, rect->Size().x});
}

}  // namespace overture
