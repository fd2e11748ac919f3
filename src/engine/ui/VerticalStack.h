#pragma once

#include "engine/ui/LayoutPass.h"

namespace overture::engine {

struct Padding {
    static void Describe(TypeBuilder<Padding>& type);

    float left = 0, right = 0, top = 0, bottom = 0;
};

/// The layout group: places the active children one below the other, from the top.
///
/// A child is as high as it prefers, as a text or another stack does, or else as high as it is. It gets the
/// stack's inner width, or with "stretch" off keeps its own and is centred.
class VerticalStack final : public Component, public LayoutParticipant {
public:
    static void Describe(TypeBuilder<VerticalStack>& type);

    /// It prefers only a height.
    std::optional<float> PreferredSize(Axis axis) override;
    void PlaceChildren(Axis axis) override;

private:
    void PlaceAcross() const;
    void PlaceDown() const;

    Padding padding_;
    float spacing_ = 0;
    bool stretch_ = true;
};

/// The size fitter: gives its node the size that the node's text, stack or scroll area prefers.
class FitToContent final : public Component, public LayoutParticipant {
public:
    static void Describe(TypeBuilder<FitToContent>& type);

    void SizeSelf(Axis axis) override;

private:
    bool width_ = false, height_ = true;
};

}  // namespace overture::engine

namespace overture {
using engine::FitToContent, engine::VerticalStack;
}
