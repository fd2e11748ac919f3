/*
 * Turns the raw input of one pointer into hover, press, drag, drop, wheel and selection events.
 * Apply first moves the pointer, which refreshes the chain of hovered nodes, and then handles the
 * action, so presses and releases look for their listeners from the node now under the pointer.
 * Each button has its own hold, which remembers the nodes that a press chose until its release.
 */
#include "engine/ui/Pointer.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/ui/NodeSearch.h"
#include "engine/ui/ScreenQuery.h"

namespace overture::engine {

namespace {

bool Contains(const std::vector<Ref<Node>>& nodes, const Ref<Node>& node) {
    return std::ranges::find(nodes, node) != nodes.end();
}

}  // namespace

void Pointer::Arrive(PointerId id) {
    id_ = id;
    present_ = true;
}

void Pointer::Apply(const PointerInput& input) {
    using enum PointerInput::Action;
    if (input.action != Lost) MoveTo(input.position);
    switch (input.action) {
        case Move: break;
        case Down: Press(input.button); break;
        case Up:
            Release(input.button);
            // A lifted finger is gone, whereas the mouse stays. Leaving comes after the release,
            // which needs the hovered node to tell a click or a drop.
            if (id_ != kMouse) Leave();
            break;
        case Wheel: Turn(input.wheel); break;
        case Lost: Leave(); break;
    }
}

void Pointer::UpdateHover() {
    // A pointer that has left keeps its last position, which must not bring the hover back.
    if (present_) Hover(NodeAt(position_));
}

void Pointer::MoveTo(Vec2 position) {
    const bool moved = std::exchange(position_, position) != position;
    // Done even without a move, as the nodes may have moved instead. Drags, by contrast, need a
    // real change of position.
    UpdateHover();
    if (!moved) return;
    for (Hold& hold : holds_) Drag(hold);
}

void Pointer::Hover(const Ref<Node>& node) {
    // Swapping reuses the storage of both lists.
    hovered_.swap(hoveredBefore_);
    hovered_.clear();
    for (Ref<Node> above = node; above; above = above->Parent()) hovered_.push_back(above);

    const PointerEvent event{.pointer = id_, .position = position_};
    for (const Ref<Node>& left : hoveredBefore_) {
        // Nodes in both chains hear nothing: going from one button to another in the same panel,
        // the panel is neither left nor entered.
        if (!Contains(hovered_, left)) Notify(left, &HoverListener::OnPointerExit, event);
    }
    for (const Ref<Node>& entered : hovered_) {
        if (!Contains(hoveredBefore_, entered)) Notify(entered, &HoverListener::OnPointerEnter, event);
    }
}

void Pointer::Press(PointerButton button) {
    Hold& hold = HoldOf(button);
    // Should the last release have gone missing, that press ends here, as one that slid off does.
    Notify(hold.pressed, &PressListener::OnPointerUp, EventOf(hold));
    if (hold.dragging) Notify(hold.dragged, &DragListener::OnDragEnd, EventOf(hold));

    // The two are sought separately, so a press on a button within a list can hold the button as
    // pressed and the list as dragged.
    hold = {button, position_, NearestWith<PressListener>(Hovered()), NearestWith<DragListener>(Hovered())};
    Input::Select(NearestWith<SelectionListener>(Hovered()));
    Notify(hold.pressed, &PressListener::OnPointerDown, EventOf(hold));
    Notify(hold.dragged, &DragListener::OnDragPossible, EventOf(hold));
}

void Pointer::Drag(Hold& hold) {
    if (!hold.dragged) return;
    const PointerEvent event = EventOf(hold);
    if (!hold.dragging) {
        const float distance = glm::distance(position_, hold.origin);
        const auto isFarEnough = [&](const DragListener& listener) {
            return distance >= listener.DragThreshold();
        };
        // The distance is measured from where the press began, not from the last move. With a
        // threshold of 10, going from (100, 100) to (106, 108) is just enough. One listener that
        // is satisfied starts the drag for all on the node.
        if (!FindEnabled<DragListener>(*hold.dragged, isFarEnough)) return;

        hold.dragging = true;
        Notify(hold.dragged, &DragListener::OnDragBegin, event);
        // Whoever scrolls a list does not mean to click the button under the finger.
        if (hold.pressed != hold.dragged) {
            // Emptying the field also keeps the later release from sending a second OnPointerUp or
            // a click.
            Notify(std::exchange(hold.pressed, {}), &PressListener::OnPointerUp, event);
        }
    }
    Notify(hold.dragged, &DragListener::OnDrag, event);
}

void Pointer::Release(PointerButton button) {
    // The hold is emptied before any listener is called, so a second release of the same button
    // finds nothing to end.
    const Hold hold = std::exchange(HoldOf(button), {});
    const PointerEvent event = EventOf(hold);

    Notify(hold.pressed, &PressListener::OnPointerUp, event);
    if (hold.pressed == NearestWith<PressListener>(Hovered())) {
        Notify(hold.pressed, &PressListener::OnClick, event);
    }
    if (hold.dragging) {
        // The drop is told before the drag's end, so the target hears of it while the dragged node
        // has not yet been told to finish.
        Notify(NearestWith<DropListener>(Hovered()), &DropListener::OnDrop, event);
        Notify(hold.dragged, &DragListener::OnDragEnd, event);
    }
}

void Pointer::Turn(Vec2 notches) const {
    const PointerEvent event{.pointer = id_, .position = position_, .wheel = notches};
    const auto takesWheel = [](const WheelListener& listener) { return listener.TakesWheel(); };
    Notify(NearestWith<WheelListener>(Hovered(), takesWheel), &WheelListener::OnWheel, event);
}

void Pointer::Leave() {
    // From here on UpdateHover does nothing, until Arrive.
    present_ = false;
    // With nothing under it, releasing neither clicks nor drops.
    Hover({});
    for (PointerButton button : {PointerButton::Left, PointerButton::Right, PointerButton::Middle}) {
        Release(button);
    }
}

}  // namespace overture::engine
