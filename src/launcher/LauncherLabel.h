#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace overture {

/// Gives the `Text` on its node the launcher table's text for a key, whenever it is enabled. It is how a
/// template's fixed wording is translated before any of the game's own tables can be loaded.
class LauncherLabel final : public Component {
public:
    static void Describe(TypeBuilder<LauncherLabel>& type);

private:
    void OnEnable() override;

    std::string key_;
};

}  // namespace overture
