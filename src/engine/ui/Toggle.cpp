/*
 * Keeps the mark's active state in step with a flag.
 */
#include "engine/ui/Toggle.h"

namespace overture::engine {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Control>().Field("isOn", &Toggle::isOn_).Private().Field("mark", &Toggle::mark_);
}

void Toggle::SetOn(bool on) {
    if (on == isOn_) return;
    // The flag and the mark change before the signal, so listeners find both up to date.
    isOn_ = on;
    ShowMark();
    changed.Emit(on);
}

void Toggle::ShowMark() const {
    if (mark_) mark_->SetActive(isOn_);
}

}  // namespace overture::engine
