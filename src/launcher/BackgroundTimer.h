#pragma once

#include "engine/scene/Component.h"

namespace overture {

/// Drives the `GameLoaderBackground` that comes before it on its node: one picture when it is enabled, and
/// the next after each interval of game time.
class BackgroundTimer final : public Component {
public:
    static void Describe(TypeBuilder<BackgroundTimer>& type);

private:
    void OnEnable() override { Turn(); }
    void OnUpdate() override;
    void Turn();

    float interval_ = 6;
    float shownFor_ = 0;
};

}  // namespace overture
