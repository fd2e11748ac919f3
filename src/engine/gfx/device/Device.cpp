/*
 * Translates the engine's draw states, clips and surfaces into OpenGL state and keeps the pointer
 * to the one open device. Prepare, Clear and Copy all go through Bind, which sets framebuffer,
 * viewport, blending, depth, clip and culling anew, so a draw does not depend on what the last one
 * left behind. Copy and Read also count their work in the device's counters.
 */
#include "engine/gfx/device/Device.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <GLES3/gl3.h>

#include "engine/base/Error.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/device/DeviceTexture.h"

namespace overture::engine {
namespace {

Device* current = nullptr;

bool HasExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        if (name == reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i))) return true;
    }
    return false;
}

// Hands the switch back, so that a caller can skip the settings of a capability that is off.
bool Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
    return on;
}

void ApplyBlend(Blend blend) {
    if (!Switch(GL_BLEND, blend != Blend::Off)) return;
    if (blend == Blend::Alpha) {
        // Alpha adds up by coverage instead of being multiplied by itself: 0.5 drawn over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        // Adds the colour and leaves the target's alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
}

bool UsesDepth(DepthState depth) {
    // OpenGL writes no depth while the depth test is off, so a draw that writes needs the test
    // even if it always passes.
    return depth.write || depth.test != CompareFunction::Always;
}

void ApplyDepth(DepthState depth) {
    static_assert(GL_NEVER + static_cast<int>(CompareFunction::Always) == GL_ALWAYS);
    glDepthMask(depth.write);
    if (Switch(GL_DEPTH_TEST, UsesDepth(depth))) {
        glDepthFunc(GL_NEVER + static_cast<GLenum>(depth.test));
    }
}

void ApplyClip(const std::optional<Rect>& clip, const Surface& target) {
    if (!Switch(GL_SCISSOR_TEST, clip.has_value())) return;
    const auto pixel = [](float fraction, int length) {
        // Edges are rounded, not widths, so clips that share an edge neither overlap nor leave a
        // gap. In a target 101 wide, 0 to 0.5 covers pixels 0 to 51 and 0.5 to 1 covers 51 to 101.
        return static_cast<GLint>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * length));
    };
    const GLint left = pixel(clip->x, target.width), right = pixel(clip->Max().x, target.width);
    const GLint bottom = pixel(clip->y, target.height), top = pixel(clip->Max().y, target.height);
    glScissor(left, bottom, std::max(right - left, 0), std::max(top - bottom, 0));
}

}  // namespace

Device::Device(bool hasWindow) : hasWindow_(hasWindow) {
    supportsPackedFloat_ = HasExtension("GL_EXT_color_buffer_float");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glDisable(GL_DITHER);
    current = this;
}

Device::~Device() {
    // The members go after this, so the objects of the screen's texture find no device and skip
    // their OpenGL calls.
    current = nullptr;
}

Device* Device::Current() {
    return current;
}

Device& Device::Get() {
    if (!current) throw InvalidOperationError("the application runs without a graphics device");
    return *current;
}

Surface Device::ScreenSurface() {
    if (hasWindow_) return {0, Screen::Width(), Screen::Height()};
    const TextureDescriptor wanted{.width = Screen::Width(), .height = Screen::Height(), .hasDepth = true};
    if (!screen_ || screen_->Descriptor() != wanted) screen_ = std::make_unique<RenderTexture>(wanted);
    return screen_->OnDevice().AsSurface();
}

void Device::Prepare(const Surface& target, const DrawState& state, const std::optional<Rect>& clip) {
    // Before Bind, because AddDepth binds a framebuffer and changes the scissor and depth mask,
    // which Bind then sets for the draw.
    if (target.texture && UsesDepth(state.depth)) target.texture->AddDepth();
    Bind(target, state, clip);
}

void Device::Bind(const Surface& target, const DrawState& state, const std::optional<Rect>& clip) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    ApplyBlend(state.blend);
    ApplyDepth(state.depth);
    ApplyClip(clip, target);
    Switch(GL_CULL_FACE, state.cull == Cull::Back);
}

void Device::Clear(const Surface& target, const std::optional<Color>& color) {
    // A depth that has not been made yet is as a clear leaves it.
    Bind(target, {});
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    // The scissor would limit a clear, but Bind got no clip and has turned it off.
    glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

void Device::Copy(const Surface& source, const Surface& target) {
    Bind(target, {});
    // After Bind, which binds the target for reading as well as for drawing.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glBlitFramebuffer(0, 0, source.width, source.height, 0, 0, target.width, target.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++counters_.drawCalls;
}

Bitmap Device::Read(const Surface& source) {
    Bitmap picture = Bitmap::ForOverwrite(source.width, source.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glReadPixels(0, 0, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
    ++counters_.readbacks;
    return picture;
}

void Device::Flush() {
    glFlush();
}

void Device::Finish() {
    glFinish();
}

}  // namespace overture::engine
