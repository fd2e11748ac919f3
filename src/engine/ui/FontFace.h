#pragma once

#include <memory>

#include "engine/base/Bytes.h"
#include "engine/ui/Font.h"

namespace overture::engine {

/// A font file as the font library has opened it, at one size at a time. Measures are in pixels.
class FontFace {
public:
    enum class Use { Measuring, Drawing };

    /// The file must outlive the face. Throws `FormatError` for one that is no font.
    FontFace(ByteView file, int pixelSize, Use use);

    bool Has(char32_t character) const;
    int Ascent() const;
    int Height() const;
    int Advance(char32_t character) const;

    /// Changes the size. Empty for a character that leaves no mark.
    GlyphImage Rasterise(char32_t character, int pixelSize, int subpixel);

private:
    struct Close {
        void operator()(void* font) const;
    };

    std::unique_ptr<void, Close> font_;
    int drawingSize_ = 0;
};

}  // namespace overture::engine
