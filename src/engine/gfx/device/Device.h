#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DrawState.h"

namespace overture::engine {

class DeviceTexture;
class RenderTexture;

/// Something to draw into, for as long as its texture lives.
struct Surface {
    std::uint32_t framebuffer = 0;
    int width = 0, height = 0;
    /// What the framebuffer draws into; null for the window's own.
    DeviceTexture* texture = nullptr;
};

/// What the device has been asked to do since it was opened.
struct DeviceCounters {
    /// Textures, framebuffers, buffers and programs.
    std::int64_t objectsCreated = 0, objectsAlive = 0;
    /// Draws and copies. Clearing does not count.
    std::int64_t drawCalls = 0;
    /// Transfers of pixels or vertices to the device, and of pixels back from it.
    std::int64_t uploads = 0, readbacks = 0;
};

/// The graphics device: an OpenGL ES 3.0 context that the application has made current on the main thread.
/// There is at most one in the life of a process. Only this folder calls OpenGL.
class Device {
public:
    /// With a window, the screen is the context's own framebuffer. Without one, it is a texture.
    explicit Device(bool hasWindow);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    /// Null when the application runs without one.
    static Device* Current();
    /// Throws `InvalidOperationError` when there is none.
    static Device& Get();

    bool HasWindow() const { return hasWindow_; }
    /// Whether `ColorFormat::PackedFloat` can be drawn into and filtered.
    bool SupportsPackedFloat() const { return supportsPackedFloat_; }
    int MaxTextureSize() const { return maxTextureSize_; }
    DeviceCounters& Counters() { return counters_; }

    /// Of the screen's present size, with depth for the draws that need it.
    Surface ScreenSurface();

    /// Sets up the draws that follow. `clip` is in fractions of the target. Throws `InvalidOperationError`
    /// when the draws need depth and the device cannot give the target's format any.
    void Prepare(const Surface& target, const DrawState& state, const std::optional<Rect>& clip = {});
    /// Clears the depth, and with a colour that too.
    void Clear(const Surface& target, const std::optional<Color>& color);
    /// Copies the colour between surfaces of one size and format.
    void Copy(const Surface& source, const Surface& target);
    /// Waits for the device. The surface has 8 bits per channel.
    Bitmap Read(const Surface& source);
    /// Has the device start on what has been asked for.
    void Flush();
    /// Returns when all that has been asked for is drawn.
    void Finish();

private:
    void Bind(const Surface& target, const DrawState& state, const std::optional<Rect>& clip = {});

    bool hasWindow_;
    bool supportsPackedFloat_ = false;
    int maxTextureSize_ = 0;
    DeviceCounters counters_;
    std::unique_ptr<RenderTexture> screen_;
};

}  // namespace overture::engine
