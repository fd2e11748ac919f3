#pragma once

#include <optional>

#include "engine/gfx/QuadLayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutPass.h"

namespace overture::engine {

/// The top of a tree of user-interface nodes, drawn parents first and siblings in order.
///
/// It gives its node a layout rectangle that covers the screen, and the largest scale at which the reference
/// size fits in. On a phone the canvas is therefore 640 units wide; in a wide window it is 1136 units high,
/// and wider. The world space of all below it is the screen's pixels.
class Canvas final : public QuadLayer, public LayoutParticipant {
public:
    static void Describe(TypeBuilder<Canvas>& type);

    /// Pixels for each unit.
    float Scale() const;

    void Paint(QuadList& quads) override;
    void SizeSelf(Axis axis) override;

private:
    void OnEnable() override;
    void Validate() const;
    void CoverScreen();

    Vec2 referenceSize_{640, 1136};
};

/// A point of the screen in the own space of a node on a canvas.
Vec2 ScreenToLocal(const Node& node, Vec2 screenPoint);
Vec2 LocalToScreen(const Node& node, Vec2 localPoint);

}  // namespace overture::engine

namespace overture {
using engine::Canvas;
}
