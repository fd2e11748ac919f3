#pragma once

#include <optional>

#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/device/Device.h"
#include "engine/gfx/device/DeviceObject.h"

namespace overture::engine {

/// A texture's storage on the device.
class DeviceTexture {
public:
    /// Throws `ArgumentError` for a size that the device cannot hold.
    explicit DeviceTexture(const TextureDescriptor& descriptor);

    /// Takes the rows from `begin` up to `end` of a picture of the texture's size.
    void Upload(const Bitmap& pixels, int begin, int end);
    void Bind(int unit, TextureFilter filter);
    /// Throws `InvalidOperationError` when the device cannot draw into this format.
    Surface AsSurface();
    /// Gives a texture described with depth its depth buffer, cleared, unless it has it already. The depth
    /// of a full screen is megabytes that a screen of quads never uses. Needs the framebuffer, and throws
    /// `InvalidOperationError` when the device cannot draw into this format with depth.
    void AddDepth();

private:
    void CreateFramebuffer();

    TextureDescriptor descriptor_;
    DeviceObject texture_{DeviceObject::Kind::Texture};
    std::optional<DeviceObject> framebuffer_, depth_;
};

}  // namespace overture::engine
