#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Camera.h"
#include "engine/gfx/CommandBuffer.h"
#include "engine/gfx/Material.h"

namespace overture::engine {

class MeshView;
class RenderFeature;

/// What features and passes are told about the camera that is being drawn.
struct CameraFrame {
    Camera& camera;
    /// The size and format of the camera's colour.
    TextureDescriptor descriptor;
    bool postProcessing = false;
    /// Whether the pipeline copies the camera's colour to the final target in the end. A feature that clears
    /// this writes the final target itself.
    bool resolvesToFinalTarget = true;
    /// The feature that is asked for its passes last. Only it knows all the passes of the frame.
    const RenderFeature* lastFeature = nullptr;
};

enum class QueueRange { All, Opaque, Transparent };

/// Both go by sorting layer first and by queue second.
enum class MeshSorting { FrontToBack, BackToFront };

void Describe(TypeBuilder<MeshSorting>& type);

/// Which of a camera's meshes to draw, and how.
struct MeshSelection {
    /// The tags of the passes that the pipeline itself draws.
    static const std::vector<std::string>& StandardTags();

    /// A mesh is drawn with the first pass that carries one of these, and not at all without such a pass.
    std::vector<std::string> tags = StandardTags();
    QueueRange queues = QueueRange::All;
    LayerMask layers;
    MeshSorting sorting = MeshSorting::BackToFront;

    /// In place of each mesh's own material and pass.
    std::shared_ptr<Material> overrideMaterial;
    int overridePass = 0;
    /// In place of the pass's.
    std::optional<DepthState> depth;
};

/// Collects the commands of one camera's frame, and knows the meshes that the camera sees.
class RenderContext {
public:
    explicit RenderContext(const Camera& camera);

    /// Takes the commands out of the buffer.
    void Execute(CommandBuffer& commands) { commands_.Append(std::move(commands)); }
    /// A mesh whose own material is faulty is logged once and left out. A faulty override throws.
    void DrawMeshes(const MeshSelection& selection, std::string label);

    const CommandBuffer& Commands() const { return commands_; }

private:
    struct Visible {
        const MeshView* view;
        Mat4 model;
        float distance;
    };

    std::vector<const Visible*> Select(const MeshSelection& selection) const;

    std::vector<Visible> visible_;
    CommandBuffer commands_{""};
};

}  // namespace overture::engine
