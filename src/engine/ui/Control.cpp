/*
 * Turns pointer events into three flags, interactable, hovered and held, and into activation. Flag
 * changes go through `SetState`, which derives the face's tint from all three, so the order in
 * which events arrive does not matter to the tint.
 */
#include "engine/ui/Control.h"

namespace overture::engine {

namespace {

constexpr Color kHoveredTint{0.92f, 0.92f, 0.92f};
constexpr Color kHeldTint{0.76f, 0.76f, 0.76f};
constexpr Color kUnavailableTint{0.8f, 0.8f, 0.8f, 0.5f};

}  // namespace

void Control::Describe(TypeBuilder<Control>& type) {
    type.Base<Component>()
        .Field("interactable", &Control::interactable_)
        .Field("face", &Control::face_)
        .Field("label", &Control::label_);
}

void Control::SetInteractable(bool interactable) {
    SetState(interactable_, interactable);
}

void Control::OnPointerEnter(const PointerEvent&) {
    SetState(hovered_, true);
}

void Control::OnPointerExit(const PointerEvent&) {
    SetState(hovered_, false);
}

void Control::OnPointerDown(const PointerEvent& event) {
    if (Accepts(event)) SetState(held_, true);
}

void Control::OnPointerUp(const PointerEvent& event) {
    // Unlike the press, the release is not tested with `Accepts`, so a control that was made
    // unavailable while held still lets go.
    if (event.button == PointerButton::Left) SetState(held_, false);
}

void Control::OnClick(const PointerEvent& event) {
    if (Accepts(event)) OnActivate();
}

void Control::OnEnable() {
    // It may have missed the pointer's leaving while it was off.
    hovered_ = false;
    // This call also repaints the tint for the hover flag cleared above.
    SetState(held_, false);
}

Ref<Visual> Control::DefaultFace() const {
    return GetNode().GetBelow<Visual>(Among::All);
}

bool Control::Accepts(const PointerEvent& event) const {
    return interactable_ && IsRunning() && event.button == PointerButton::Left;
}

void Control::SetState(bool& flag, bool value) {
    flag = value;
    const Ref<Visual> face = face_ ? face_ : DefaultFace();
    if (!face) return;
    // Unavailable outranks held, and held outranks hovered.
    if (!interactable_) {
        face->SetTint(kUnavailableTint);
    } else {
        face->SetTint(held_ ? kHeldTint : hovered_ ? kHoveredTint : Color{});
    }
}

}  // namespace overture::engine
