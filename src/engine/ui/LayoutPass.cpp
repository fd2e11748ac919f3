/*
 * Lays out each canvas from the top down, once for widths and once for heights, between the hooks
 * that components have asked for. Requests gather in one list and are swapped into another as a
 * pass begins, so one made during a pass waits for the next.
 */
#include "engine/ui/LayoutPass.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/ScopeExit.h"
#include "engine/gfx/QuadLayer.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/NodeSearch.h"

namespace overture::engine {

namespace {

struct HookRequest {
    Ref<Component> component;
    LayoutParticipant* participant;
};

/// The lists are kept from pass to pass for their memory.
struct PassState {
    std::vector<HookRequest> requested, hooked;
    std::vector<Ref<Node>> canvases;
    bool running = false;
};

PassState& Pass() {
    static PassState state;
    return state;
}

void CallHook(void (LayoutParticipant::*hook)()) {
    for (const HookRequest& request : Pass().hooked) {
        // Tested before each of the three hooks, since an earlier one may have stopped the
        // component. The plain participant pointer is used only after this test.
        if (!request.component || !request.component->IsRunning()) continue;
        Log::Guard([&] { (request.participant->*hook)(); });
    }
}

}  // namespace

void LayoutPass::Run() {
    PassState& state = Pass();
    if (std::exchange(state.running, true)) return;
    // Declared after the early return, so a nested call can't clear the outer pass's flag; it also
    // clears it when something throws.
    const ScopeExit finish([&] { state.running = false; });

    state.hooked.clear();
    state.hooked.swap(state.requested);
    CallHook(&LayoutParticipant::OnBeforeLayout);

    // A copy, because a participant may switch canvases on and off.
    state.canvases.clear();
    for (const auto& layer : QuadLayer::BackToFront()) state.canvases.emplace_back(layer->GetNode());
    for (const Ref<Node>& canvas : state.canvases) {
        if (canvas) Arrange(*canvas);
    }

    CallHook(&LayoutParticipant::OnAfterLayout);
    CallHook(&LayoutParticipant::OnLayoutComplete);
}

bool LayoutPass::IsRunning() {
    return Pass().running;
}

void LayoutPass::Arrange(Node& node) {
    // Every width below the node is settled before any height, as a wrapped text needs its width
    // to know its height.
    Arrange(node, Axis::Horizontal);
    Arrange(node, Axis::Vertical);
}

void LayoutPass::Arrange(Node& node, Axis axis) {
    if (!node.IsActiveInScene()) return;
    if (node.Layout() && FindEnabled<LayoutParticipant>(node)) {
        Notify(node, &LayoutParticipant::SizeSelf, axis);
        ForEachEnabled<LayoutParticipant>(node, [&](LayoutParticipant& each) {
            // Only in the vertical round are both extents final, so a change of both is reported
            // once.
            if (axis == Axis::Vertical) each.NoteSize(node.Layout()->Size());
            each.PlaceChildren(axis);
        });
    }
    // Nodes without a participant still pass the layout on to their children. An inactive node
    // ends it for its whole branch.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Arrange(node.Child(i), axis);
}

std::optional<float> LayoutPass::PreferredSize(const Node& node, Axis axis) {
    std::optional<float> size;
    FindEnabled<LayoutParticipant>(node, [&](LayoutParticipant& each) {
        size = each.PreferredSize(axis);
        // True ends the search; going on could replace the answer with an empty one.
        return size.has_value();
    });
    return size;
}

void LayoutPass::RequestHooks(Component& component, LayoutParticipant& participant) {
    std::vector<HookRequest>& requested = Pass().requested;
    const auto isSame = [&](const HookRequest& request) { return request.component.Get() == &component; };
    // Asking twice before a pass leaves one entry, so each hook runs once.
    if (std::ranges::none_of(requested, isSame)) requested.push_back({component, &participant});
}

void LayoutParticipant::NoteSize(Vec2 size) {
    // The first size only gets recorded, as an empty lastSize_ compares equal. Passes at 100 by
    // 20, 100 by 20 and 120 by 20 call OnResized in the third alone.
    if (std::exchange(lastSize_, size).value_or(size) != size) OnResized();
}

}  // namespace overture::engine
