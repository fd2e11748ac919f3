#pragma once

#include "engine/gfx/Texture.h"

namespace overture::engine {

enum class ColorFormat {
    Rgba8,
    PackedFloat,  ///< Red, green and blue as floats in 32 bits. Not every device can draw into it.
};

/// The shape of something that can be drawn into.
struct TextureDescriptor {
    int width = 1, height = 1;
    ColorFormat format = ColorFormat::Rgba8;
    bool hasDepth = false;

    /// Without depth, and of the size times the factor: truncated, but at least 1 x 1.
    TextureDescriptor Scaled(float factor) const;

    bool operator==(const TextureDescriptor&) const = default;
};

/// A texture that the device draws into. It starts out transparent, and takes no memory until it is used.
class RenderTexture final : public Texture {
public:
    static void Describe(TypeBuilder<RenderTexture>& type);

    /// Throws `ArgumentError` for a size below 1.
    explicit RenderTexture(const TextureDescriptor& descriptor, std::string name = {});

    const TextureDescriptor& Descriptor() const { return descriptor_; }

    /// Stretches the source over the whole of this texture, now. Does nothing without a device.
    void CopyFrom(Texture& source);
    /// Waits for the device and fetches the picture. Throws `InvalidOperationError` without a device.
    Bitmap Read();
    /// Gives the memory back, whoever else still points here. The next use starts out transparent again.
    void Release();

    DeviceTexture& OnDevice() override;

private:
    TextureDescriptor descriptor_;
};

}  // namespace overture::engine

namespace overture {
using engine::RenderTexture;
}
