#pragma once

#include "engine/scene/Component.h"
#include "engine/task/Task.h"

namespace overture {

class GameLogo;

/// The first page: the advice card that the manifest names under "gameadvice", if any, then the logo videos.
class LauncherSplashPage final : public Component {
public:
    static void Describe(TypeBuilder<LauncherSplashPage>& type);

    /// Completes when the splash is over. A card whose template is missing is logged, and ends it at once.
    Task<> WaitShow();

private:
    Ref<GameLogo> logo_;
};

}  // namespace overture
