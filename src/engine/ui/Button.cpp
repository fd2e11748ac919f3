/*
 * On activation, makes the call bound in `onClick_` first, then emits `clicked`.
 */
#include "engine/ui/Button.h"

namespace overture::engine {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Control>().Field("onClick", &Button::onClick_);
}

void Button::OnActivate() {
    onClick_.Invoke();
    clicked.Emit();
}

}  // namespace overture::engine
