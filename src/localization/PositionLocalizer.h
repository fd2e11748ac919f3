#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"

namespace overture {

/// Whenever it is enabled, moves its node to the local position for the game's language, or without one back
/// to where the node was when it woke. It does not follow a change of language while it stays enabled.
class PositionLocalizer final : public Component {
public:
    static void Describe(TypeBuilder<PositionLocalizer>& type);

    OrderedMap<std::string, Vec3> languageToObjectDic;

private:
    void OnCreate() override;
    void OnEnable() override;

    Vec3 origin_{0};
};

}  // namespace overture
