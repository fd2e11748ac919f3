/*
 * Lays out active children from top to bottom, and sizes nodes by what their content prefers. The
 * stack works one axis at a time: widths have to be settled first, because the height that a
 * wrapped text prefers depends on its width. Measuring and placing share the same walk over rows
 * and the same row height, so that the preferred height matches what placing uses.
 */
#include "engine/ui/VerticalStack.h"

#include "engine/scene/LayoutRect.h"
#include "engine/ui/NodeSearch.h"

namespace overture::engine {

namespace {

template <class Function>
void ForEachRow(const Node& stack, Function function) {
    // Inactive children and those without a layout rectangle take neither room nor spacing.
    for (std::size_t i = 0; i < stack.ChildCount(); ++i) {
        const Node& child = stack.Child(i);
        if (child.IsActive() && child.Layout()) function(*child.Layout());
    }
}

float HeightOf(const LayoutRect& row) {
    return LayoutPass::PreferredSize(row.GetNode(), Axis::Vertical).value_or(row.Size().y);
}

}  // namespace

void Padding::Describe(TypeBuilder<Padding>& type) {
    type.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

void VerticalStack::Describe(TypeBuilder<VerticalStack>& type) {
    type.Base<Component>()
        .Field("padding", &VerticalStack::padding_)
        .Field("spacing", &VerticalStack::spacing_)
        .Field("stretch", &VerticalStack::stretch_);
}

std::optional<float> VerticalStack::PreferredSize(Axis axis) {
    if (axis != Axis::Vertical) return std::nullopt;
    // The gap is 0 until a row has been counted, so spacing falls only between rows. Padding of 10
    // at both ends, rows of 30 and 40 and a spacing of 5 make 95.
    float height = padding_.top + padding_.bottom, gap = 0;
    ForEachRow(GetNode(), [&](const LayoutRect& row) {
        height += gap + HeightOf(row);
        gap = spacing_;
    });
    return height;
}

void VerticalStack::PlaceChildren(Axis axis) {
    axis == Axis::Horizontal ? PlaceAcross() : PlaceDown();
}

void VerticalStack::PlaceAcross() const {
    const float innerWidth = GetNode().Layout()->Size().x - padding_.left - padding_.right;
    ForEachRow(GetNode(), [&](LayoutRect& row) {
        // The size is read before the anchors change, since a size that came from stretched
        // anchors would be lost with them.
        const Vec2 size(stretch_ ? innerWidth : row.Size().x, row.Size().y);
        row.SetAnchorMin({0, 1});
        row.SetAnchorMax({0, 1});
        row.SetSizeOffset(size);
        // Before it is centred, a row may choose a width of its own.
        Notify(row.GetNode(), &LayoutParticipant::SizeSelf, Axis::Horizontal);
        // Read anew, because the row may just have changed it.
        const float width = row.Size().x;
        // A row 120 wide in an inner width of 200 with a left padding of 10 begins at 50. A row
        // that fills the inner width begins at the padding.
        const float left = padding_.left + (innerWidth - width) / 2;
        row.SetAnchoredPosition({left + row.Pivot().x * width, row.AnchoredPosition().y});
    });
}

void VerticalStack::PlaceDown() const {
    // Rows hang from the parent's top edge, to which PlaceAcross() anchored them, so positions
    // below it are negative.
    float top = -padding_.top;
    ForEachRow(GetNode(), [&](LayoutRect& row) {
        const float height = HeightOf(row);
        row.SetSizeOffset({row.SizeOffset().x, height});
        // The position is that of the pivot. With the top at -10, a height of 40 and a pivot in
        // the middle, it is -30.
        row.SetAnchoredPosition({row.AnchoredPosition().x, top - (1 - row.Pivot().y) * height});
        top -= height + spacing_;
    });
}

void FitToContent::Describe(TypeBuilder<FitToContent>& type) {
    type.Base<Component>().Field("width", &FitToContent::width_).Field("height", &FitToContent::height_);
}

void FitToContent::SizeSelf(Axis axis) {
    if (!(axis == Axis::Horizontal ? width_ : height_)) return;
    const std::optional<float> preferred = LayoutPass::PreferredSize(GetNode(), axis);
    // Without a preference along this axis the node keeps its size.
    if (!preferred) return;

    LayoutRect& layout = *GetNode().Layout();
    // The other axis keeps its present size.
    Vec2 size = layout.Size();
    size[IndexOf(axis)] = *preferred;
    if (size != layout.Size()) layout.SetSize(size);
}

}  // namespace overture::engine
