/*
 * Manages a texture whose device memory is made on first use. OnDevice creates and clears it,
 * Release drops it, and the next use builds it again from the stored descriptor.
 */
#include "engine/gfx/RenderTexture.h"

#include <algorithm>

#include "engine/gfx/CommandPlayer.h"
#include "engine/gfx/device/Device.h"
#include "engine/gfx/device/DeviceTexture.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

TextureDescriptor TextureDescriptor::Scaled(float factor) const {
    const auto scaled = [factor](int length) {
        // Written so that not-a-number gives 1. No device has textures as large as the upper limit.
        const float exact = length * factor;
        // Half of 5 is 2.5 and gives 2; half of 1 gives 1. The upper limit keeps the conversion to
        // int in range.
        return exact >= 1 ? static_cast<int>(std::min(exact, 1e6f)) : 1;
    };
    return {scaled(width), scaled(height), format};
}

void RenderTexture::Describe(TypeBuilder<RenderTexture>& type) {
    type.Base<Texture>();
}

RenderTexture::RenderTexture(const TextureDescriptor& descriptor, std::string name)
    : Texture(DeviceOnly{descriptor.width, descriptor.height}), descriptor_(descriptor) {
    SetName(std::move(name));
}

void RenderTexture::CopyFrom(Texture& source) {
    if (Device::Current()) CommandPlayer().Copy(source, this);
}

Bitmap RenderTexture::Read() {
    if (descriptor_.format == ColorFormat::Rgba8) return Device::Get().Read(OnDevice().AsSurface());
    // The copy has the default format Rgba8, so the second Read takes the direct path and the
    // recursion ends there.
    RenderTexture readable({Width(), Height()});
    readable.CopyFrom(*this);
    return readable.Read();
}

void RenderTexture::Release() {
    onDevice_.reset();
}

DeviceTexture& RenderTexture::OnDevice() {
    if (!onDevice_) {
        auto texture = std::make_unique<DeviceTexture>(descriptor_);
        Device::Get().Clear(texture->AsSurface(), Color{0, 0, 0, 0});
        // Stored only after clearing: if that throws, the next call starts afresh.
        onDevice_ = std::move(texture);
    }
    return *onDevice_;
}

}  // namespace overture::engine
