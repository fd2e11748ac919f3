#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/ui/Visual.h"

namespace overture::engine {

class Material;

/// How a picture meets a rectangle of another shape.
enum class ImageFit {
    Stretch,  ///< In nine slices if it is a sprite with a border.
    Contain,  ///< All of it shows, with margins.
    Cover,    ///< It fills the rectangle, and is cropped.
};

void Describe(TypeBuilder<ImageFit>& type);

/// Shows a sprite, or without one a plain rectangle, whose corners may be round.
class Image final : public Visual {
public:
    static void Describe(TypeBuilder<Image>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    /// In units. It is cut to half of the shorter side, so a large one gives a pill or a disc.
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }
    /// The width in units over which the plain rectangle's edge fades, as a shadow's does.
    void SetSoftness(float softness) { softness_ = softness; }

private:
    void AddQuads(const Placement& placement, Color color, QuadList& quads) override;

    std::shared_ptr<Sprite> sprite_;
    ImageFit fit_ = ImageFit::Stretch;
    float cornerRadius_ = 0;
    float softness_ = 0;
};

/// Shows a whole texture, such as a render texture. Without one it shows nothing.
class TextureImage final : public Visual {
public:
    static void Describe(TypeBuilder<TextureImage>& type);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

private:
    void AddQuads(const Placement& placement, Color color, QuadList& quads) override;

    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Material> material_;
    ImageFit fit_ = ImageFit::Stretch;
};

}  // namespace overture::engine

namespace overture {
using engine::Image, engine::TextureImage;
}
