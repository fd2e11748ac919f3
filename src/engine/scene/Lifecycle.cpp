/*
 * Walks one list of components for each phase of a frame and then carries out the destructions
 * that were put off. Each component remembers its slot in that list, so it can leave without a
 * search. Gaps are closed only in RunDestructions, after which the slots are numbered anew.
 */
#include "engine/scene/Lifecycle.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/system/System.h"

namespace overture::engine {
namespace {

/// A dismissed component leaves a null behind, so that a loop over the list keeps its place.
std::vector<Component*> running;
std::vector<Ref<Object>> doomed;
std::vector<std::unique_ptr<Object>> buried;

void DestroyNow(const Ref<Object>& object) {
    if (const Ref node = object.As<Node>()) node->DestroyNow();
    if (const Ref component = object.As<Component>()) component->DestroyNow();
}

}  // namespace

void Lifecycle::RunStarts() {
    // By index, since the list grows: what a start enables starts in this same frame.
    for (std::size_t slot = 0; slot < running.size(); ++slot) {
        Component* component = running[slot];
        // The flag goes up before the call, so a start that throws still counts as done.
        if (component && !std::exchange(component->started_, true)) Log::Guard([&] { component->OnStart(); });
    }
}

void Lifecycle::RunUpdates() {
    RunEach(&Component::OnUpdate);
}

void Lifecycle::RunLateUpdates() {
    RunEach(&Component::OnLateUpdate);
}

void Lifecycle::RunEach(void (Component::*callback)()) {
    // The count is fixed at the outset: what a callback enlists waits for the next pass. Indexing
    // survives a reallocation of the list.
    for (std::size_t slot = 0, count = running.size(); slot < count; ++slot) {
        Component* component = running[slot];
        if (component && component->started_) Log::Guard([&] { (component->*callback)(); });
    }
}

void Lifecycle::RunDestructions() {
    // Callbacks and destructors may doom or bury more, hence the loop. Each list is swapped out
    // first, so that additions go to a fresh one.
    while (!doomed.empty() || !buried.empty()) {
        for (const Ref<Object>& object : std::exchange(doomed, {})) DestroyNow(object);
        std::exchange(buried, {});
    }
    // Without gaps the slots still hold. Otherwise [A, null, C] becomes [A, C], and C's slot must
    // go from 2 to 1.
    if (std::erase(running, nullptr) == 0) return;
    for (std::size_t slot = 0; slot < running.size(); ++slot) running[slot]->updateSlot_ = slot;
}

void Lifecycle::Enlist(Component& component) {
    component.updateSlot_ = running.size();
    running.push_back(&component);
}

void Lifecycle::Dismiss(Component& component) {
    running[component.updateSlot_] = nullptr;
}

void Lifecycle::DestroyLater(Ref<Object> nodeOrComponent) {
    if (System::IsPlaying()) {
        doomed.push_back(std::move(nodeOrComponent));
    } else {
        DestroyNow(nodeOrComponent);
    }
}

void Lifecycle::Bury(std::unique_ptr<Object> object) {
    buried.push_back(std::move(object));
}

}  // namespace overture::engine
