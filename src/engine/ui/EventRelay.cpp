/*
 * Forwards a node's events to the calls listed for them. The handlers each pass a `RelayedEvent`
 * to `Relay`, which looks through the entries; keys are first sorted into three kinds.
 */
#include "engine/ui/EventRelay.h"

#include <algorithm>

namespace overture::engine {

void Describe(TypeBuilder<RelayedEvent>& type) {
    using enum RelayedEvent;
    type.Enumerator("Enter", Enter)
        .Enumerator("Exit", Exit)
        .Enumerator("Down", Down)
        .Enumerator("Up", Up)
        .Enumerator("Click", Click)
        .Enumerator("DragPossible", DragPossible)
        .Enumerator("DragBegin", DragBegin)
        .Enumerator("Drag", Drag)
        .Enumerator("DragEnd", DragEnd)
        .Enumerator("Drop", Drop)
        .Enumerator("Wheel", Wheel)
        .Enumerator("Select", Select)
        .Enumerator("SelectedUpdate", SelectedUpdate)
        .Enumerator("Deselect", Deselect)
        .Enumerator("Move", Move)
        .Enumerator("Submit", Submit)
        .Enumerator("Cancel", Cancel);
}

void EventRelay::Entry::Describe(TypeBuilder<Entry>& type) {
    type.Field("event", &Entry::event).Field("call", &Entry::call);
}

void EventRelay::Describe(TypeBuilder<EventRelay>& type) {
    type.Base<Component>().Field("entries", &EventRelay::entries_);
}

bool EventRelay::TakesWheel() const {
    // Claims the wheel only if an entry listens for it.
    return std::ranges::find(entries_, RelayedEvent::Wheel, &Entry::event) != entries_.end();
}

void EventRelay::OnKey(Key key) {
    switch (key) {
        case Key::Submit: Relay(RelayedEvent::Submit); break;
        case Key::Cancel: Relay(RelayedEvent::Cancel); break;
        // Any key but submit and cancel counts as a move, so a new `Key` value would arrive here
        // as well.
        default: Relay(RelayedEvent::Move); break;
    }
}

void EventRelay::Relay(RelayedEvent event) const {
    // One event may have several entries; they are called in list order.
    for (const Entry& entry : entries_) {
        if (entry.event == event) entry.call.Invoke();
    }
}

}  // namespace overture::engine
