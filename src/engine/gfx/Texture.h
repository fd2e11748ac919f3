#pragma once

#include <memory>

#include "engine/gfx/Bitmap.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Asset.h"

namespace overture::engine {

class DeviceTexture;

enum class TextureFilter { Nearest, Bilinear };

/// A picture to draw with. Its texture coordinates run from (0, 0) at the lower left to (1, 1), and
/// beyond those the edge goes on.
///
/// The pixels stay in memory, so a texture works without a graphics device. The device gets them when the
/// texture is first drawn, and after that only the rows that have changed. Main thread only.
class Texture : public Asset {
public:
    static void Describe(TypeBuilder<Texture>& type);

    /// Throws `ArgumentError` for a picture without pixels.
    explicit Texture(Bitmap pixels);
    /// A transparent one.
    Texture(int width, int height) : Texture(Bitmap(width, height)) {}
    ~Texture() override;

    /// One white pixel, shared by all.
    static const std::shared_ptr<Texture>& White();
    /// The longest side that a texture can have: the device's limit, and 8192 while there is no device.
    static int MaxSide();

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {width_, height_}; }

    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter filter) { filter_ = filter; }

    /// Empty for a render texture, whose picture is on the device.
    const Bitmap& Pixels() const { return pixels_; }
    /// Replaces the picture, and with it the size. Both throw `InvalidOperationError` for a render texture.
    void SetPixels(Bitmap pixels);
    /// Overwrites a part, as `Bitmap::Paste` does.
    void SetPixels(int x, int y, const Bitmap& part);

    /// The device's copy, made or brought up to date as needed. There must be a device.
    virtual DeviceTexture& OnDevice();

protected:
    struct DeviceOnly {
        int width, height;
    };
    explicit Texture(DeviceOnly size);

    std::unique_ptr<DeviceTexture> onDevice_;

private:
    void RequirePixels() const;
    void SetSize(int width, int height);
    void MarkChanged(int firstRow, int rowCount);

    Bitmap pixels_;
    int width_ = 0, height_ = 0;
    int changedBegin_ = 0, changedEnd_ = 0;
    TextureFilter filter_ = TextureFilter::Bilinear;
};

}  // namespace overture::engine

namespace overture {
using engine::Texture;
}
