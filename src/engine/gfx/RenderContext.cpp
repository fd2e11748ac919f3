/*
 * Gathers the meshes that a camera may draw once, in the constructor, and then records draws for
 * chosen subsets of them. DrawMeshes has Select filter and sort the stored entries, records into a
 * buffer of its own and appends that to the frame's commands. The entries hold plain pointers to
 * the views, so the views must outlive the context.
 */
#include "engine/gfx/RenderContext.h"

#include <cmath>
#include <tuple>

#include "engine/base/Error.h"
#include "engine/base/StableSort.h"
#include "engine/gfx/FaultLog.h"
#include "engine/gfx/MeshView.h"
#include "engine/gfx/Running.h"
#include "engine/scene/Node.h"

namespace overture::engine {
namespace {

bool IsIn(QueueRange range, int queue) {
    // For Transparent the first comparison is false, so the queue must lie above the last opaque
    // one.
    return range == QueueRange::All || (range == QueueRange::Opaque) == (queue <= Material::kLastOpaqueQueue);
}

// Select and DrawMeshes use the material without a null check and rely on this one.
void RequireComplete(const MeshView& view) {
    if (!view.mesh) throw NullValueError("it has no mesh");
    Material::Required(view.material, "its material").GetShader();
}

}  // namespace

void Describe(TypeBuilder<MeshSorting>& type) {
    type.Enumerator("FrontToBack", MeshSorting::FrontToBack)
        .Enumerator("BackToFront", MeshSorting::BackToFront);
}

const std::vector<std::string>& MeshSelection::StandardTags() {
    static const std::vector<std::string> tags{"Unlit", "Forward", "ForwardOnly", "SimpleForward"};
    return tags;
}

RenderContext::RenderContext(const Camera& camera) {
    const Mat4 toCamera = camera.GetNode().WorldToLocal();
    for (const MeshView* view : Running<MeshView>()) {
        const Node& node = view->GetNode();
        if (!camera.layers.Contains(node.Layer())) continue;
        if (!FaultLog::Guard(node.Name(), [&] { RequireComplete(*view); })) continue;
        const Mat4 model = node.LocalToWorld();
        // The camera looks along negative z: an origin at z = -5 in its space is at distance 5.
        // What lies behind gets a negative distance and stays in the list.
        const float distance = -(toCamera * model[3]).z;
        // Not-a-number has no place in an ordering and would upset the sort in Select.
        if (std::isfinite(distance)) visible_.push_back({view, model, distance});
    }
}

void RenderContext::DrawMeshes(const MeshSelection& selection, std::string label) {
    // Found out even while no mesh is in sight.
    if (selection.overrideMaterial) selection.overrideMaterial->Prepare(selection.overridePass);

    CommandBuffer commands(std::move(label));
    for (const Visible* visible : Select(selection)) {
        const MeshView& view = *visible->view;
        // The mesh's own shader decides whether it is drawn, even when an override then does the
        // drawing.
        const std::optional<int> pass = view.material->GetShader().FindPass(selection.tags);
        if (!pass) continue;
        const MeshDraw draw{.mesh = view.mesh, .model = visible->model, .depth = selection.depth};
        if (selection.overrideMaterial) {
            // An error here leaves the method before Execute, so nothing of this selection reaches
            // the frame.
            commands.Draw(draw, *selection.overrideMaterial, selection.overridePass);
        } else {
            FaultLog::Guard(view.GetNode().Name(), [&] { commands.Draw(draw, *view.material, *pass); });
        }
    }
    Execute(commands);
}

std::vector<const RenderContext::Visible*> RenderContext::Select(const MeshSelection& selection) const {
    std::vector<const Visible*> selected;
    for (const Visible& visible : visible_) {
        if (IsIn(selection.queues, visible.view->material->Queue()) &&
            selection.layers.Contains(visible.view->GetNode().Layer())) {
            selected.push_back(&visible);
        }
    }
    // The sort is ascending, so back to front negates: distances 2 and 9 become -2 and -9, and 9
    // comes first.
    const float direction = selection.sorting == MeshSorting::FrontToBack ? 1 : -1;
    StableSort(selected, [direction](const Visible* visible) {
        return std::tuple(visible->view->sortingLayer, visible->view->material->Queue(),
                          visible->distance * direction);
    });
    return selected;
}

}  // namespace overture::engine
