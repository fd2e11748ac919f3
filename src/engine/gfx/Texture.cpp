/*
 * Keeps a picture in memory and brings the device's copy up to date when OnDevice is called.
 * SetPixels changes the bitmap and widens a single range of changed rows, which OnDevice uploads
 * and then empties. A change of size drops the device's copy, so the next OnDevice makes a new one
 * and sends every row.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/gfx/device/DeviceTexture.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void Texture::Describe(TypeBuilder<Texture>& type) {
    type.Base<Asset>();
}

Texture::Texture(Bitmap pixels) : Texture(DeviceOnly{pixels.Width(), pixels.Height()}) {
    pixels_ = std::move(pixels);
}

Texture::Texture(DeviceOnly size) {
    SetSize(size.width, size.height);
}

Texture::~Texture() = default;

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>(Bitmap(1, 1, {255, 255, 255, 255}));
    return white;
}

int Texture::MaxSide() {
    const Device* device = Device::Current();
    return device ? device->MaxTextureSize() : 8192;
}

void Texture::SetPixels(Bitmap pixels) {
    RequirePixels();
    SetSize(pixels.Width(), pixels.Height());
    pixels_ = std::move(pixels);
    MarkChanged(0, height_);
}

void Texture::SetPixels(int x, int y, const Bitmap& part) {
    RequirePixels();
    if (part.Pixels().empty()) return;
    pixels_.Paste(x, y, part);
    MarkChanged(y, part.Height());
}

DeviceTexture& Texture::OnDevice() {
    if (!onDevice_) {
        onDevice_ = std::make_unique<DeviceTexture>(TextureDescriptor{width_, height_});
        changedBegin_ = 0;
        changedEnd_ = height_;
    }
    if (changedBegin_ < changedEnd_) onDevice_->Upload(pixels_, changedBegin_, changedEnd_);
    changedBegin_ = changedEnd_ = 0;
    return *onDevice_;
}

void Texture::RequirePixels() const {
    if (pixels_.Pixels().empty()) {
        throw InvalidOperationError("render texture \"{}\" can only be drawn into", Name());
    }
}

void Texture::SetSize(int width, int height) {
    if (width < 1 || height < 1) throw ArgumentError("a texture cannot be {} x {} pixels", width, height);
    // The storage of a DeviceTexture has a fixed size, so another size needs another object.
    if (width != width_ || height != height_) onDevice_.reset();
    width_ = width;
    height_ = height;
}

void Texture::MarkChanged(int firstRow, int rowCount) {
    // An empty range is 0 to 0, and a minimum with it would pull the start down to row 0. Rows 10
    // to 20 and then 40 to 45 become 10 to 45, so the rows between are sent again too.
    changedBegin_ = changedBegin_ < changedEnd_ ? std::min(changedBegin_, firstRow) : firstRow;
    changedEnd_ = std::max(changedEnd_, firstRow + rowCount);
}

}  // namespace overture::engine
