#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LineBreaking.h"
#include "engine/ui/Visual.h"

namespace overture::engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

void Describe(TypeBuilder<HorizontalAlignment>& type);
void Describe(TypeBuilder<VerticalAlignment>& type);

/// Shows a text, wrapped to its rectangle's width. What is too high for the rectangle stands out of it.
/// Unlike the other visuals, it lets the pointer through unless told otherwise.
class Text final : public Visual, public LayoutParticipant {
public:
    static void Describe(TypeBuilder<Text>& type);

    Text() { SetBlocksPointer(false); }

    const std::string& Content() const { return content_; }
    /// Setting the same text again costs only the comparison. Malformed UTF-8 shows as U+FFFD.
    void SetContent(std::string_view content);

    /// The default font, unless it was given another.
    const std::shared_ptr<Font>& GetFont() const { return font_ ? font_ : Font::Default(); }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    /// In units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }

    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    void SetWraps(bool wraps) { wraps_ = wraps; }

    /// The width without wrapping; the height at the present width.
    std::optional<float> PreferredSize(Axis axis) override;
    /// The box around the lines, in the node's own space.
    Rect Extent();

private:
    /// The lines for one width, kept until something that they depend on changes. Widths are in font sizes.
    struct Wrapping {
        std::int32_t fontId = 0;
        float maxWidth = 0;
        std::vector<TextLine> lines;
        float width = 0;
    };

    void AddQuads(const Placement& placement, Color color, QuadList& quads) override;
    const Wrapping& Wrap(Wrapping& cache, float maxWidth);
    const Wrapping& Wrapped();
    float HeightOf(const Wrapping& wrapping) const;
    Rect OwnRect() const;

    std::string content_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 28;
    float lineSpacing_ = 1.1f;
    HorizontalAlignment align_ = HorizontalAlignment::Left;
    VerticalAlignment verticalAlign_ = VerticalAlignment::Top;
    bool wraps_ = true;
    Wrapping wrapped_, unwrapped_;
};

}  // namespace overture::engine

namespace overture {
using engine::Text;
}
