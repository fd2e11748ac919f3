#pragma once

#include "engine/scene/Component.h"

// Components that change how their node and all below it appear.

namespace overture::engine {

/// Fades them together. At an opacity of 0 they are neither drawn nor hit.
class OpacityGroup final : public Component {
public:
    static void Describe(TypeBuilder<OpacityGroup>& type);

    float Opacity() const { return opacity_; }
    /// Values beyond 0 and 1 show as those.
    void SetOpacity(float opacity) { opacity_ = opacity; }

    /// When off, the pointer passes through them all.
    bool TakesPointer() const { return takesPointer_; }

private:
    float opacity_ = 1;
    bool takesPointer_ = true;
};

/// Hides, from the eye and from the pointer, whatever lies outside the upright box around its rectangle.
class Clip final : public Component {
public:
    static void Describe(TypeBuilder<Clip>& type);
};

}  // namespace overture::engine

namespace overture {
using engine::OpacityGroup;
}
