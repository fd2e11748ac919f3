#pragma once

#include "engine/base/Signal.h"
#include "engine/ui/EventRelay.h"

namespace overture {

/// Lets code listen to the pointer, selection and drag events of any node:
///
///     EventTriggerListener::Get(row).onClick.Connect([](Node& clicked) { ... });
///
/// For the events that it has a signal for, the relay's own entries are not called.
class EventTriggerListener final : public engine::EventRelay {
public:
    /// Is given the listener's node.
    using VoidDelegate = Signal<Node&>;
    using VoidDelegateInt = Signal<int>;

    static void Describe(TypeBuilder<EventTriggerListener>& type);

    /// The node's listener, which is added if there is none. Throws `NullValueError` for an absent node.
    static EventTriggerListener& Get(const Ref<Node>& node);
    /// The same, and sets its `value`.
    static EventTriggerListener& Add(const Ref<Node>& node, int value);

    /// What `onClickInt` reports, after `onClick`: one handler can serve a row of buttons.
    int value = 0;
    VoidDelegateInt onClickInt;
    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;
    Signal<const PointerEvent&> onDrag, onInitializePotentialDrag, onBeginDrag, onEndDrag;

    void OnClick(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override { onDown.Emit(GetNode()); }
    void OnPointerEnter(const PointerEvent&) override { onEnter.Emit(GetNode()); }
    void OnPointerExit(const PointerEvent&) override { onExit.Emit(GetNode()); }
    void OnPointerUp(const PointerEvent&) override { onUp.Emit(GetNode()); }
    void OnSelect() override { onSelect.Emit(GetNode()); }
    void OnSelectedUpdate() override { onUpdateSelect.Emit(GetNode()); }
    void OnDrag(const PointerEvent& event) override { onDrag.Emit(event); }
    void OnDragPossible(const PointerEvent& event) override { onInitializePotentialDrag.Emit(event); }
    void OnDragBegin(const PointerEvent& event) override { onBeginDrag.Emit(event); }
    void OnDragEnd(const PointerEvent& event) override { onEndDrag.Emit(event); }
};

}  // namespace overture
