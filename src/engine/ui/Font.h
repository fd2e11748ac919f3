#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/base/MappedFile.h"
#include "engine/gfx/Bitmap.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Asset.h"

namespace overture::engine {

class FontFace;

/// One character as pixels: white, with its shape in the opacity.
struct GlyphImage {
    Bitmap pixels;
    /// From the pen, on the baseline, to the lower left corner.
    int left = 0, bottom = 0;
};

/// A typeface from a ".ttf", ".otf" or ".ttc" file. Needs no graphics device. Main thread only.
///
/// Its measures are fractions of the font size, so a text wraps alike on every screen.
class Font final : public Asset {
public:
    /// A glyph can begin at so many places within a pixel.
    static constexpr int kSubpixels = 3;

    static void Describe(TypeBuilder<Font>& type);

    /// Throws `FormatError` for a file that is no font.
    explicit Font(Bytes file);
    /// Maps the file in place of reading it, so that only the glyphs in use cost time and memory.
    explicit Font(const Path& file);
    ~Font() override;

    /// The engine's own, which covers Latin, Chinese and Japanese. Throws if its file is missing.
    static const std::shared_ptr<Font>& Default();
    /// The built-in resource of that name. The default font stands in for any that the game does not ship.
    static std::shared_ptr<Font> BuiltIn(std::string_view name);

    /// From the top of a line down to its baseline.
    float Ascent() const;
    float LineHeight() const;

    // A character that this font lacks is taken from the default font.

    float Advance(char32_t character);
    /// Not cached: see `GlyphAtlas`.
    GlyphImage Rasterise(char32_t character, int pixelSize, int subpixel);

private:
    void OpenFaces(ByteView file);
    Font& ProviderOf(char32_t character);

    std::variant<Bytes, MappedFile> file_;
    std::unique_ptr<FontFace> measuring_, drawing_;
    std::unordered_map<char32_t, float> advances_;
};

}  // namespace overture::engine

namespace overture {
using engine::Font;
}
