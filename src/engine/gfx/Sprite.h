#pragma once

#include <memory>

#include "engine/gfx/Texture.h"

namespace overture::engine {

/// The widths, in pixels, of the edges that keep their size when a sprite is stretched in nine slices.
struct SpriteBorder {
    static void Describe(TypeBuilder<SpriteBorder>& type);

    float left = 0, bottom = 0, right = 0, top = 0;

    bool operator==(const SpriteBorder&) const = default;
};

/// A rectangle of a texture.
class Sprite final : public Asset {
public:
    static void Describe(TypeBuilder<Sprite>& type);

    /// For asset files, which then set the fields "texture", "area", "pivot", "pixelsPerUnit" and "border".
    Sprite() = default;
    /// An empty area stands for the whole texture. Throws `NullValueError` without a texture, and
    /// `ArgumentError` for an area outside it or a border wider than the area.
    explicit Sprite(std::shared_ptr<Texture> texture, Rect area = {}, Vec2 pivot = Vec2(0.5f),
                    float pixelsPerUnit = 100, SpriteBorder border = {});

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    /// In pixels, from the texture's lower left corner.
    Rect Area() const;
    /// The area in texture coordinates.
    Rect Uv() const;
    /// A fraction of the area.
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& Border() const { return border_; }

private:
    void Validate() const;

    std::shared_ptr<Texture> texture_ = Texture::White();
    Rect area_;
    Vec2 pivot_{0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
};

}  // namespace overture::engine

namespace overture {
using engine::Sprite;
}
