/*
 * Turns a sprite, a texture or a plain rectangle into quads for its placement. Both visuals share
 * AddFitted, which keeps a picture's proportions by shrinking either the area drawn or the part of
 * the texture shown.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/gfx/Material.h"
#include "engine/ui/Shapes.h"

namespace overture::engine {

namespace {

Rect ScaledAboutCenter(const Rect& rect, Vec2 factor) {
    const Vec2 size = rect.Size() * factor, min = rect.Min() + (rect.Size() - size) / 2.0f;
    return {min.x, min.y, size.x, size.y};
}

void AddFitted(const Placement& placement, const std::shared_ptr<Texture>& texture, Rect uv, ImageFit fit,
               Color color, QuadList& quads, const std::shared_ptr<Material>& material = nullptr) {
    Rect area = placement.rect;
    // Units of area for each pixel of the picture, by axis. A picture of 100 by 100 in an area of
    // 200 by 100 gives (2, 1). Contain then scales the area by (0.5, 1), leaving margins of 50 at
    // the left and right. Cover scales the uv by (1, 0.5), showing the middle half of the height.
    const Vec2 stretch = area.Size() / (uv.Size() * texture->Size());
    if (fit == ImageFit::Contain) area = ScaledAboutCenter(area, std::min(stretch.x, stretch.y) / stretch);
    if (fit == ImageFit::Cover) uv = ScaledAboutCenter(uv, stretch / std::max(stretch.x, stretch.y));
    AddPicture(placement, texture, area, uv, color, quads, material);
}

}  // namespace

void Describe(TypeBuilder<ImageFit>& type) {
    using enum ImageFit;
    type.Enumerator("Stretch", Stretch).Enumerator("Contain", Contain).Enumerator("Cover", Cover);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Visual>()
        .Field("sprite", &Image::sprite_)
        .Field("fit", &Image::fit_)
        .Field("cornerRadius", &Image::cornerRadius_)
        .Field("softness", &Image::softness_);
}

void Image::AddQuads(const Placement& placement, Color color, QuadList& quads) {
    // Radius and softness count only here; a sprite ignores them.
    if (!sprite_) {
        AddRoundedRect(placement, cornerRadius_, softness_, color, quads);
    } else if (fit_ == ImageFit::Stretch) {
        // Without a border, all slices but the middle one are empty.
        AddNineSlices(placement, *sprite_, color, quads);
    } else {
        // The sprite's border plays no part in these fits.
        AddFitted(placement, sprite_->GetTexture(), sprite_->Uv(), fit_, color, quads);
    }
}

void TextureImage::Describe(TypeBuilder<TextureImage>& type) {
    type.Base<Visual>()
        .Field("texture", &TextureImage::texture_)
        .Field("fit", &TextureImage::fit_)
        .Field("material", &TextureImage::material_);
}

void TextureImage::AddQuads(const Placement& placement, Color color, QuadList& quads) {
    if (texture_) AddFitted(placement, texture_, {0, 0, 1, 1}, fit_, color, quads, material_);
}

}  // namespace overture::engine
