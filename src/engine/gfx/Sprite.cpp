/*
 * Works out which rectangle of its texture a sprite shows and refuses settings that do not fit.
 * The constructor checks its arguments with Validate, which is also registered with the type
 * beside the fields. Validate and Uv both go through Area, so an empty area is resolved in one
 * place.
 */
#include "engine/gfx/Sprite.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void SpriteBorder::Describe(TypeBuilder<SpriteBorder>& type) {
    type.Field("left", &SpriteBorder::left)
        .Field("bottom", &SpriteBorder::bottom)
        .Field("right", &SpriteBorder::right)
        .Field("top", &SpriteBorder::top);
}

void Sprite::Describe(TypeBuilder<Sprite>& type) {
    type.Base<Asset>();
    type.Field("texture", &Sprite::texture_).Private();
    type.Field("area", &Sprite::area_).Private();
    type.Field("pivot", &Sprite::pivot_).Private();
    type.Field("pixelsPerUnit", &Sprite::pixelsPerUnit_).Private();
    type.Field("border", &Sprite::border_).Private();
    type.Method("Validate", &Sprite::Validate).Private();
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect area, Vec2 pivot, float pixelsPerUnit,
               SpriteBorder border)
    : texture_(std::move(texture)),
      area_(area),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {
    Validate();
}

Rect Sprite::Area() const {
    // Worked out at each call, so a sprite without an area of its own follows its texture when
    // SetPixels changes the size.
    return area_ == Rect{} ? Rect{0, 0, texture_->Size().x, texture_->Size().y} : area_;
}

Rect Sprite::Uv() const {
    const Rect area = Area();
    const Vec2 size = texture_->Size();
    // An area of {64, 0, 32, 32} in a texture of 128 x 64 pixels gives {0.5, 0, 0.25, 0.5}.
    return {area.x / size.x, area.y / size.y, area.width / size.x, area.height / size.y};
}

void Sprite::Validate() const {
    // Has to come first, since Area reads the texture's size.
    if (!texture_) throw NullValueError("a sprite needs a texture");
    const Rect area = Area();
    if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 ||
        area.Max().x > texture_->Size().x || area.Max().y > texture_->Size().y) {
        throw ArgumentError("the sprite's area is not within its texture of {} x {} pixels",
                            texture_->Width(), texture_->Height());
    }
    // Opposite edges may meet but not overlap: in an area 32 wide, 16 and 16 pass, while 20 and 16
    // throw.
    if (std::min({border_.left, border_.bottom, border_.right, border_.top}) < 0 ||
        border_.left + border_.right > area.width || border_.bottom + border_.top > area.height) {
        throw ArgumentError("the sprite's border does not fit into its area");
    }
    if (pixelsPerUnit_ <= 0) throw ArgumentError("a sprite needs more than 0 pixels per unit");
}

}  // namespace overture::engine
