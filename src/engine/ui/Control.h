#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Text.h"

namespace overture::engine {

/// What buttons, toggles and their like share: they answer to the left button, and tint one visual, their
/// face, while they are hovered, held or not interactable.
class Control : public Component, public HoverListener, public PressListener {
public:
    static void Describe(TypeBuilder<Control>& type);

    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);

    /// A text outside the control's node that names it, if there is one. Those below the node name it anyway.
    const Ref<Text>& Label() const { return label_; }

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnClick(const PointerEvent& event) override;

protected:
    /// An override must call this.
    void OnEnable() override;

    /// It was clicked while interactable.
    virtual void OnActivate() {}
    /// The face of a control that names none: the first visual on its node or below.
    virtual Ref<Visual> DefaultFace() const;

    bool Accepts(const PointerEvent& event) const;

private:
    /// Sets one of the three flags, and tints the face.
    void SetState(bool& flag, bool value);

    bool interactable_ = true;
    Ref<Visual> face_;
    Ref<Text> label_;
    bool hovered_ = false, held_ = false;
};

}  // namespace overture::engine
