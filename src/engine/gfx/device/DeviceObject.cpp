/*
 * Creates and deletes an OpenGL object by its kind and keeps the device's counts of objects in
 * step.
 */
#include "engine/gfx/device/DeviceObject.h"

#include <GLES3/gl3.h>

#include "engine/gfx/device/Device.h"

namespace overture::engine {

DeviceObject::DeviceObject(Kind kind) : kind_(kind) {
    // Fetched first, so that without a device this throws before any OpenGL call.
    DeviceCounters& counters = Device::Get().Counters();
    switch (kind_) {
        case Kind::Texture: glGenTextures(1, &id_); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &id_); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &id_); break;
        case Kind::Buffer: glGenBuffers(1, &id_); break;
        case Kind::VertexArray: glGenVertexArrays(1, &id_); break;
        case Kind::Program: id_ = glCreateProgram(); break;
    }
    ++counters.objectsCreated;
    ++counters.objectsAlive;
}

DeviceObject::~DeviceObject() {
    Device* device = Device::Current();
    // There is no counter left to lower, and the OpenGL calls below need a context. This is also
    // the way out for objects destroyed while the device itself is being torn down.
    if (!device) return;
    switch (kind_) {
        case Kind::Texture: glDeleteTextures(1, &id_); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &id_); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &id_); break;
        case Kind::Buffer: glDeleteBuffers(1, &id_); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &id_); break;
        case Kind::Program: glDeleteProgram(id_); break;
    }
    --device->Counters().objectsAlive;
}

}  // namespace overture::engine
