#pragma once

#include <cstdint>

namespace overture::engine {

/// Owns one OpenGL object. It may outlive the device, which takes all its objects with it.
class DeviceObject {
public:
    enum class Kind { Texture, Framebuffer, Renderbuffer, Buffer, VertexArray, Program };

    /// Throws `InvalidOperationError` without a device.
    explicit DeviceObject(Kind kind);
    DeviceObject(const DeviceObject&) = delete;
    DeviceObject& operator=(const DeviceObject&) = delete;
    ~DeviceObject();

    std::uint32_t Id() const { return id_; }

private:
    Kind kind_;
    std::uint32_t id_ = 0;
};

}  // namespace overture::engine
