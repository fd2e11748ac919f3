#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Component.h"

namespace overture {

/// Tells of its own destruction, which on a node that is kept across scenes is the end of the game.
class ForRemoteListenerOnGameExit final : public Component {
public:
    Signal<> OnDestroyEvt;

private:
    void OnDestroy() override { OnDestroyEvt.Emit(); }
};

}  // namespace overture
