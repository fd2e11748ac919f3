#pragma once

#include "engine/base/Signal.h"
#include "engine/ui/Control.h"

namespace overture::engine {

/// A check box. Its mark is a node that is active while it is on.
class Toggle final : public Control {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    bool IsOn() const { return isOn_; }
    void SetOn(bool on);

    /// Raised by every change, whether the user or code made it.
    Signal<bool> changed;

private:
    void OnCreate() override { ShowMark(); }
    void OnActivate() override { SetOn(!isOn_); }
    void ShowMark() const;

    bool isOn_ = false;
    Ref<Node> mark_;
};

}  // namespace overture::engine

namespace overture {
using engine::Toggle;
}
