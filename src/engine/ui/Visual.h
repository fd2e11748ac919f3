#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

namespace overture::engine {

class QuadList;
struct Placement;

/// Something that a canvas draws in its node's layout rectangle, while it is enabled.
class Visual : public Component {
public:
    static void Describe(TypeBuilder<Visual>& type);

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    /// Multiplies the colour without changing it, to show a control's state.
    void SetTint(Color tint) { tint_ = tint; }

    /// Whether the rectangle hides what is behind it from the pointer, however transparent its colour is.
    bool BlocksPointer() const { return blocksPointer_; }
    void SetBlocksPointer(bool blocks) { blocksPointer_ = blocks; }

    /// Adds the quads that show it.
    void Paint(const Placement& placement, QuadList& quads);

protected:
    /// `color` has the tint and the groups' opacity in it, and is not fully transparent.
    virtual void AddQuads(const Placement& placement, Color color, QuadList& quads) = 0;

private:
    Color color_, tint_;
    bool blocksPointer_ = true;
};

}  // namespace overture::engine
