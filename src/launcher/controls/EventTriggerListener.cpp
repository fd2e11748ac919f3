/*
 * Gives callers one shared listener per node, so their handlers meet on the same signals, and
 * reports a click through two of them.
 */
#include "launcher/controls/EventTriggerListener.h"

#include "engine/scene/Node.h"

namespace overture {

void EventTriggerListener::Describe(TypeBuilder<EventTriggerListener>& type) {
    type.Base<EventRelay>().Field("value", &EventTriggerListener::value);
}

EventTriggerListener& EventTriggerListener::Get(const Ref<Node>& node) {
    const Ref present = node->Get<EventTriggerListener>();
    return present ? *present : *node->Add<EventTriggerListener>();
}

EventTriggerListener& EventTriggerListener::Add(const Ref<Node>& node, int value) {
    EventTriggerListener& listener = Get(node);
    // Read at the click, so a later Add for the same node also changes the number that earlier
    // handlers get.
    listener.value = value;
    return listener;
}

void EventTriggerListener::OnClick(const PointerEvent&) {
    onClick.Emit(GetNode());
    onClickInt.Emit(value);
}

}  // namespace overture
