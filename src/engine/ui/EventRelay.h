#pragma once

#include <vector>

#include "engine/ui/Listeners.h"
#include "engine/ui/MethodCall.h"

namespace overture::engine {

enum class RelayedEvent {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    DragPossible,
    DragBegin,
    Drag,
    DragEnd,
    Drop,
    Wheel,
    Select,
    SelectedUpdate,
    Deselect,
    Move,
    Submit,
    Cancel,
};

void Describe(TypeBuilder<RelayedEvent>& type);

/// Hears every pointer, drag and selection event of its node, and makes the calls that are listed for it.
/// A derived class replaces that for the events whose handlers it overrides.
///
/// No event rises past it but the wheel's, when no call is listed for that: a list whose rows have relays
/// still scrolls.
class EventRelay : public Component,
                   public HoverListener,
                   public PressListener,
                   public DragListener,
                   public DropListener,
                   public WheelListener,
                   public SelectionListener {
public:
    struct Entry {
        static void Describe(TypeBuilder<Entry>& type);

        RelayedEvent event = RelayedEvent::Click;
        MethodCall call;
    };

    static void Describe(TypeBuilder<EventRelay>& type);

    void OnPointerEnter(const PointerEvent&) override { Relay(RelayedEvent::Enter); }
    void OnPointerExit(const PointerEvent&) override { Relay(RelayedEvent::Exit); }
    void OnPointerDown(const PointerEvent&) override { Relay(RelayedEvent::Down); }
    void OnPointerUp(const PointerEvent&) override { Relay(RelayedEvent::Up); }
    void OnClick(const PointerEvent&) override { Relay(RelayedEvent::Click); }
    void OnDragPossible(const PointerEvent&) override { Relay(RelayedEvent::DragPossible); }
    void OnDragBegin(const PointerEvent&) override { Relay(RelayedEvent::DragBegin); }
    void OnDrag(const PointerEvent&) override { Relay(RelayedEvent::Drag); }
    void OnDragEnd(const PointerEvent&) override { Relay(RelayedEvent::DragEnd); }
    void OnDrop(const PointerEvent&) override { Relay(RelayedEvent::Drop); }
    bool TakesWheel() const override;
    void OnWheel(const PointerEvent&) override { Relay(RelayedEvent::Wheel); }
    void OnSelect() override { Relay(RelayedEvent::Select); }
    void OnSelectedUpdate() override { Relay(RelayedEvent::SelectedUpdate); }
    void OnDeselect() override { Relay(RelayedEvent::Deselect); }
    void OnKey(Key key) override;

private:
    void Relay(RelayedEvent event) const;

    std::vector<Entry> entries_;
};

}  // namespace overture::engine
