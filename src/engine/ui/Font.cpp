/*
 * Opens one font file as two faces: a measuring face that stays at one large size, and a drawing
 * face whose size follows each request. Measures are divided by that large size, and advances are
 * then cached by character. Both faces read from the bytes in file_, so it is filled before
 * OpenFaces and, being declared first, is destroyed after them.
 */
#include "engine/ui/Font.h"

#include <dlfcn.h>

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/scene/AssetSource.h"
#include "engine/ui/FontFace.h"

namespace overture::engine {

namespace {

/// Large, because the library rounds its measures to whole pixels.
constexpr float kMeasuringSize = 2048;
constexpr int kSpacesInTab = 4;

/// Beside this library, wherever that is.
Path DefaultFontPath() {
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&DefaultFontPath), &library);
    return Path(library.dli_fname).parent_path() / "overture/DefaultFont.ttc";
}

/// Control characters and marks of no width, for which fonts tend to have a box.
bool IsHidden(char32_t character) {
    return character < U' ' || (character >= 0x7F && character < 0xA0) ||
           (character >= 0x200B && character <= 0x200F) || (character >= 0xFE00 && character <= 0xFE0F) ||
           character == 0xFEFF;
}

}  // namespace

void Font::Describe(TypeBuilder<Font>& type) {
    type.Base<Asset>();
}

Font::Font(Bytes file) : file_(std::move(file)) {
    OpenFaces(std::get<Bytes>(file_));
}

Font::Font(const Path& file) : file_(std::in_place_type<MappedFile>, file) {
    OpenFaces(std::get<MappedFile>(file_).Content());
}

void Font::OpenFaces(ByteView file) {
    measuring_ = std::make_unique<FontFace>(file, kMeasuringSize, FontFace::Use::Measuring);
    drawing_ = std::make_unique<FontFace>(file, kMeasuringSize, FontFace::Use::Drawing);
}

// Defined here because the faces' deleter needs the whole FontFace type, which the header only
// names.
Font::~Font() = default;

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = [] {
        auto loaded = std::make_shared<Font>(DefaultFontPath());
        loaded->SetName("DefaultFont");
        return loaded;
    }();
    return font;
}

std::shared_ptr<Font> Font::BuiltIn(std::string_view name) {
    std::shared_ptr<Font> shipped = BuiltInResources().Load<Font>(name);
    return shipped ? shipped : Default();
}

float Font::Ascent() const {
    return measuring_->Ascent() / kMeasuringSize;
}

float Font::LineHeight() const {
    return measuring_->Height() / kMeasuringSize;
}

float Font::Advance(char32_t character) {
    // Comes before the hidden test, which counts a tab as a control character and would give it no
    // width. With a space of 0.25, a tab is 1.
    if (character == U'\t') return kSpacesInTab * Advance(U' ');
    if (IsHidden(character)) return 0;
    const auto [entry, isNew] = advances_.try_emplace(character);
    // An advance of 1024 pixels at size 2048 is kept as 0.5.
    if (isNew) entry->second = ProviderOf(character).measuring_->Advance(character) / kMeasuringSize;
    return entry->second;
}

GlyphImage Font::Rasterise(char32_t character, int pixelSize, int subpixel) {
    if (IsHidden(character) || IsWhiteSpace(character)) return {};
    return ProviderOf(character).drawing_->Rasterise(character, pixelSize, subpixel);
}

// Measuring and drawing both choose here, so a character's width and shape come from the same
// font.
Font& Font::ProviderOf(char32_t character) {
    return measuring_->Has(character) ? *this : *Default();
}

}  // namespace overture::engine
