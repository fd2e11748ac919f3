/*
 * Answers what the canvases show and what a press at a point would reach, by walking the
 * placements from back to front. NodeAt serves the live pointer, and FindPressable uses it too, so
 * a label is found only where a press would really arrive. Nothing is cached: each call walks the
 * canvases anew.
 */
#include "engine/ui/ScreenQuery.h"

#include <algorithm>

#include "engine/ui/Control.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Placement.h"

namespace overture::engine {

namespace {

bool CatchesPointer(const Node& node) {
    return FindEnabled<Visual>(node, [](const Visual& visual) { return visual.BlocksPointer(); }) ||
           FindEnabled<PressListener>(node) || FindEnabled<DragListener>(node) ||
           FindEnabled<HoverListener>(node) || FindEnabled<WheelListener>(node) ||
           FindEnabled<DropListener>(node);
}

// Collects plain pointers, which are good only as long as the tree stays unchanged.
std::vector<Text*> ShownTexts() {
    std::vector<Text*> shown;
    VisitPlacements([&](const Placement& placement) {
        ForEachEnabled<Text>(*placement.node, [&](Text& text) {
            if (text.GetColor().a > 0 && placement.Shows(text.Extent())) shown.push_back(&text);
        });
    });
    return shown;
}

// A text names a control that has it as its label, wherever the text stands, or the nearest press
// listener at or above it. A control that is not interactable has no name.
bool Names(const Text& text, Node& pressable) {
    const auto* control = FindEnabled<Control>(pressable);
    if (control && !control->IsInteractable()) return false;
    return (control && control->Label().Get() == &text) ||
           NearestWith<PressListener>(text.GetNode()).Get() == &pressable;
}

}  // namespace

Ref<Node> NodeAt(Vec2 screenPoint) {
    Node* frontmost = nullptr;
    VisitPlacements([&](const Placement& placement) {
        if (placement.takesPointer && placement.Contains(screenPoint) && CatchesPointer(*placement.node)) {
            // Later nodes are drawn over earlier ones, so each match replaces the one before.
            frontmost = placement.node;
        }
    });
    return frontmost;
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (const Text* text : ShownTexts()) texts.push_back(text->Content());
    return texts;
}

std::optional<Vec2> FindPressable(std::string_view label) {
    std::vector<Text*> labels = ShownTexts();
    std::erase_if(labels, [&](const Text* text) { return text->Content() != label; });

    std::optional<Vec2> found;
    VisitPlacements([&](const Placement& placement) {
        Node& node = *placement.node;
        if (std::ranges::none_of(labels, [&](const Text* text) { return Names(*text, node); })) return;
        // The middle of the visible part, not of the whole rectangle, which may be partly clipped
        // away.
        const Rect box = placement.VisibleBox(placement.rect);
        const Vec2 middle = box.Min() + box.Size() / 2.0f;
        // Discards a node that is covered at that point. A hit on a child counts if the press
        // would rise to this node. As the walk goes from back to front, the last match is the
        // frontmost.
        if (NearestWith<PressListener>(NodeAt(middle)).Get() == &node) found = middle;
    });
    return found;
}

}  // namespace overture::engine
