#pragma once

#include "engine/base/Signal.h"
#include "engine/ui/Control.h"
#include "engine/ui/MethodCall.h"

namespace overture::engine {

class Button final : public Control {
public:
    static void Describe(TypeBuilder<Button>& type);

    /// Raised after the call that the template bound.
    Signal<> clicked;

private:
    void OnActivate() override;

    MethodCall onClick_;
};

}  // namespace overture::engine

namespace overture {
using engine::Button;
}
