/*
 * Measures, places and paints a text whose lines come from a cached wrapping. Wrap() is the one
 * place where lines are broken, and measuring and painting both go through it. Cached widths are
 * in font sizes and are multiplied by the font size on use. Vertical positions count upwards, so
 * lines are laid from the top of the extent down.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

#include "engine/scene/LayoutRect.h"
#include "engine/ui/Typesetter.h"

namespace overture::engine {

namespace {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
/// In font sizes. A text that was given exactly the width it asked for must not wrap for a rounding error.
constexpr float kWidthTolerance = 0.001f;

/// How much of the spare room goes before the text: none, half or all.
float ShareOf(auto alignment) {
    // Depends on the order of the enumerators: the first gives 0, the second 0.5 and the third 1.
    return static_cast<float>(alignment) / 2;
}

}  // namespace

void Describe(TypeBuilder<HorizontalAlignment>& type) {
    using enum HorizontalAlignment;
    type.Enumerator("Left", Left).Enumerator("Center", Center).Enumerator("Right", Right);
}

void Describe(TypeBuilder<VerticalAlignment>& type) {
    using enum VerticalAlignment;
    type.Enumerator("Top", Top).Enumerator("Middle", Middle).Enumerator("Bottom", Bottom);
}

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Visual>()
        .Field("content", &Text::content_)
        .Private()
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::fontSize_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("align", &Text::align_)
        .Field("verticalAlign", &Text::verticalAlign_)
        .Field("wraps", &Text::wraps_);
}

void Text::SetContent(std::string_view content) {
    if (content == content_) return;
    content_ = content;
    // Empty lines mark a cache as stale. Wrap() does not compare the content, so without this the
    // old lines would stay.
    wrapped_.lines.clear();
    unwrapped_.lines.clear();
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    align_ = horizontal;
    verticalAlign_ = vertical;
}

std::optional<float> Text::PreferredSize(Axis axis) {
    return axis == Axis::Horizontal ? Wrap(unwrapped_, kUnlimited).width * fontSize_ : HeightOf(Wrapped());
}

Rect Text::Extent() {
    const Rect rect = OwnRect();
    const Wrapping& wrapping = Wrapped();
    const float width = wrapping.width * fontSize_, height = HeightOf(wrapping);
    // Each share is taken of the spare room, which is negative for a text larger than its
    // rectangle: centred, it then stands out equally on both sides.
    return {rect.x + (rect.width - width) * ShareOf(align_),
            rect.y + (rect.height - height) * (1 - ShareOf(verticalAlign_)), width, height};
}

void Text::AddQuads(const Placement& placement, Color color, QuadList& quads) {
    if (content_.empty()) return;
    const Rect extent = Extent();
    if (!(fontSize_ > 0) || !placement.Shows(extent)) return;

    Font& font = *GetFont();
    Typesetter typesetter(placement, font, fontSize_, color, quads);
    const float height = font.LineHeight() * fontSize_, ascent = font.Ascent() * fontSize_;
    const std::vector<TextLine>& lines = Wrapped().lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const float width = line.width * fontSize_;
        // The extent is already aligned in the rectangle. This aligns a shorter line within the
        // extent, whose width is that of the longest line.
        const float left = extent.x + (extent.width - width) * ShareOf(align_);
        const float top = extent.Max().y - i * height * lineSpacing_;
        // Skips only this line, since later ones may still show.
        if (!placement.Shows({left, top - height, width, height})) continue;
        typesetter.AddLine(std::string_view(content_).substr(line.begin, line.end - line.begin),
                           {left, top - ascent});
    }
}

// The two caches are separate so that asking for the unwrapped width during layout does not
// discard the wrapped lines.
const Text::Wrapping& Text::Wrapped() {
    return wraps_ ? Wrap(wrapped_, OwnRect().width / fontSize_ + kWidthTolerance)
                  : Wrap(unwrapped_, kUnlimited);
}

const Text::Wrapping& Text::Wrap(Wrapping& cache, float maxWidth) {
    Font& font = *GetFont();
    // The font size need not be compared: all widths are in font sizes, so a new size matters only
    // by changing maxWidth, which is compared.
    if (!cache.lines.empty() && cache.fontId == font.InstanceId() && cache.maxWidth == maxWidth) return cache;

    BreakLines(content_, maxWidth, [&](char32_t character) { return font.Advance(character); }, cache.lines);
    cache.fontId = font.InstanceId();
    cache.maxWidth = maxWidth;
    // Taking the maximum needs at least one line, so BreakLines must give one even for an empty
    // text.
    cache.width = std::ranges::max(cache.lines, {}, &TextLine::width).width;
    return cache;
}

float Text::HeightOf(const Wrapping& wrapping) const {
    return GetFont()->LineHeight() * fontSize_ * (1 + (wrapping.lines.size() - 1) * lineSpacing_);
}

Rect Text::OwnRect() const {
    const LayoutRect* layout = GetNode().Layout();
    return layout ? layout->LocalRect() : Rect{};
}

}  // namespace overture::engine
