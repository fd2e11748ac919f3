/*
 * Queues pointer and key input, and once a frame delivers it in the order of posting. Pointer
 * input goes to the Pointer object that tracks that mouse or finger, keys to the selected node.
 * All state sits in one static object, which listeners may change through Post and Select while a
 * dispatch runs.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ui/NodeSearch.h"
#include "engine/ui/Pointer.h"

namespace overture::engine {

namespace {

struct InputState {
    /// What a listener posts during a dispatch waits for the next.
    std::vector<std::variant<PointerInput, Key>> posted, delivering;
    /// Those that have left stay, to be used again.
    std::vector<Pointer> pointers;
    Vec2 position{0};
    Ref<Node> selected;
    bool multiTouch = true;
};

InputState& State() {
    static InputState state;
    return state;
}

bool IsFingerDown() {
    return std::ranges::any_of(State().pointers,
                               [](const Pointer& p) { return p.IsPresent() && p.Id() != kMouse; });
}

/// Null for input that is ignored.
Pointer* PointerFor(const PointerInput& input) {
    std::vector<Pointer>& pointers = State().pointers;
    for (Pointer& pointer : pointers) {
        // Both tests are needed, since a pointer that has left stays in the list.
        if (pointer.IsPresent() && pointer.Id() == input.pointer) return &pointer;
    }
    if (input.pointer != kMouse) {
        // A finger begins only with Down, so the later moves of one that was refused are ignored
        // as well. The mouse may begin with any action.
        if (input.action != PointerInput::Action::Down) return nullptr;
        if (!State().multiTouch && IsFingerDown()) return nullptr;
    }
    const auto spare = std::ranges::find(pointers, false, &Pointer::IsPresent);
    Pointer& pointer = spare != pointers.end() ? *spare : pointers.emplace_back();
    pointer.Arrive(input.pointer);
    return &pointer;
}

void Deliver(const PointerInput& input) {
    Pointer* pointer = PointerFor(input);
    if (!pointer) return;
    // Set before Apply, so a listener that asks for the position gets that of the event it is
    // handling.
    if (input.action != PointerInput::Action::Lost) State().position = input.position;
    pointer->Apply(input);
}

template <class... Parameters>
void NotifySelected(void (SelectionListener::*method)(Parameters...), Parameters... arguments) {
    // A copy, as the listener may select another node during the call.
    const Ref<Node> node = State().selected;
    if (node && node->IsActiveInScene()) Notify(node, method, arguments...);
}

void Deliver(Key key) {
    NotifySelected(&SelectionListener::OnKey, key);
}

}  // namespace

void Input::Post(const PointerInput& input) {
    State().posted.emplace_back(input);
}

void Input::Post(Key key) {
    State().posted.emplace_back(key);
}

Vec2 Input::PointerPosition() {
    return State().position;
}

bool Input::IsMultiTouch() {
    return State().multiTouch;
}

void Input::SetMultiTouch(bool on) {
    State().multiTouch = on;
}

Ref<Node> Input::Selected() {
    return State().selected;
}

void Input::Select(Ref<Node> node) {
    if (node == State().selected) return;
    // The selection changes before the old node hears of it. If A's OnDeselect selects C while B
    // is being selected, B gets OnDeselect without OnSelect, and C stays.
    Notify(std::exchange(State().selected, node), &SelectionListener::OnDeselect);
    // A listener of the old node may have chosen yet another.
    if (node == State().selected) NotifySelected(&SelectionListener::OnSelect);
}

void Input::Dispatch() {
    InputState& state = State();
    state.delivering.swap(state.posted);
    if (state.delivering.empty()) {
        // Without new input, nodes may still have moved under a resting pointer.
        for (Pointer& pointer : state.pointers) pointer.UpdateHover();
    }
    for (const auto& input : state.delivering) std::visit([](const auto& each) { Deliver(each); }, input);
    state.delivering.clear();
    // Comes last, so it reaches the node that this frame's input has selected.
    NotifySelected(&SelectionListener::OnSelectedUpdate);
}

}  // namespace overture::engine
