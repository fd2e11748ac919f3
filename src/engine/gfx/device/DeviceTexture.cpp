/*
 * Owns a texture's storage on the device and, once it is drawn into, the framebuffer and depth
 * buffer that go with it. AsSurface makes the framebuffer at the first request, and AddDepth adds
 * depth to it when a draw first needs some. AddDepth relies on that framebuffer, so AsSurface has
 * to have been called before.
 */
#include "engine/gfx/device/DeviceTexture.h"

#include <GLES3/gl3.h>

#include "engine/base/Error.h"

namespace overture::engine {

DeviceTexture::DeviceTexture(const TextureDescriptor& descriptor) : descriptor_(descriptor) {
    const int limit = Device::Get().MaxTextureSize();
    if (descriptor.width > limit || descriptor.height > limit) {
        throw ArgumentError("a texture of {} x {} pixels exceeds the device's limit of {}", descriptor.width,
                            descriptor.height, limit);
    }
    glBindTexture(GL_TEXTURE_2D, texture_.Id());
    // Size and format are fixed from here on, with a single level and no mipmaps.
    glTexStorage2D(GL_TEXTURE_2D, 1, descriptor.format == ColorFormat::Rgba8 ? GL_RGBA8 : GL_R11F_G11F_B10F,
                   descriptor.width, descriptor.height);
    for (const GLenum parameter : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, parameter, GL_CLAMP_TO_EDGE);
    }
}

void DeviceTexture::Upload(const Bitmap& pixels, int begin, int end) {
    if (begin >= end) return;
    // A bitmap keeps its rows in the order that OpenGL takes them.
    glBindTexture(GL_TEXTURE_2D, texture_.Id());
    // The first row counts in both the bitmap and the texture: rows 10 to 45 go to y = 10 with a
    // height of 35. The upload binds to the unit that is active, so it displaces the texture bound
    // there.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, pixels.Width(), end - begin, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.Row(begin).data());
    ++Device::Get().Counters().uploads;
}

void DeviceTexture::Bind(int unit, TextureFilter filter) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_.Id());
    for (const GLenum parameter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        // The filter is stored with the texture object and can change between draws, so it is set
        // at every bind.
        glTexParameteri(GL_TEXTURE_2D, parameter, filter == TextureFilter::Bilinear ? GL_LINEAR : GL_NEAREST);
    }
}

Surface DeviceTexture::AsSurface() {
    if (!framebuffer_) CreateFramebuffer();
    return {framebuffer_->Id(), descriptor_.width, descriptor_.height, this};
}

void DeviceTexture::AddDepth() {
    // Without depth in the descriptor this does nothing, and the draws go on without a depth
    // buffer.
    if (!descriptor_.hasDepth || depth_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_->Id());
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.emplace(DeviceObject::Kind::Renderbuffer).Id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, descriptor_.width, descriptor_.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_->Id());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Deleting the buffer takes it off the framebuffer, which draws as before without depth.
        depth_.reset();
        throw InvalidOperationError("the device cannot draw into a texture of this format with depth");
    }
    // No draw has met this depth yet, so it is all as far as a clear leaves it.
    glDisable(GL_SCISSOR_TEST);
    // A clear obeys the depth mask, which an earlier draw may have left off. Device::Prepare sets
    // the mask and the scissor again afterwards.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void DeviceTexture::CreateFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.emplace(DeviceObject::Kind::Framebuffer).Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.Id(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Dropped, so that the next AsSurface tries again instead of handing out a framebuffer
        // that cannot be drawn into.
        framebuffer_.reset();
        throw InvalidOperationError("the device cannot draw into a texture of this format");
    }
}

}  // namespace overture::engine
