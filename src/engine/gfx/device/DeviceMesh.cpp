/*
 * Holds a mesh in a vertex buffer and an index buffer, tied together by a vertex array that the
 * constructor describes once and that Upload and Draw bind first.
 */
#include "engine/gfx/device/DeviceMesh.h"

#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/gfx/device/Device.h"

namespace overture::engine {
namespace {

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void DeclareAttribute(GLuint location, GLint count, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // Types other than float are normalized, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), Offset(offset));
}

template <class T>
void Fill(GLenum binding, const DeviceObject& buffer, const std::vector<T>& content) {
    glBindBuffer(binding, buffer.Id());
    glBufferData(binding, content.size() * sizeof(T), content.data(), GL_DYNAMIC_DRAW);
}

}  // namespace

DeviceMesh::DeviceMesh() {
    glBindVertexArray(layout_.Id());
    // Each attribute remembers the buffer bound here when it is declared. Upload refills that same
    // buffer, so the layout stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
    // The locations are those of the vertex stage in DeviceProgram.cpp.
    DeclareAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    DeclareAttribute(1, 3, GL_FLOAT, offsetof(Vertex, normal));
    DeclareAttribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    DeclareAttribute(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void DeviceMesh::Upload(const MeshShape& shape) {
    glBindVertexArray(layout_.Id());
    Fill(GL_ARRAY_BUFFER, vertices_, shape.vertices);
    // The index buffer's binding belongs to the bound vertex array. Without binding the layout
    // first, this would change another mesh's.
    Fill(GL_ELEMENT_ARRAY_BUFFER, indices_, shape.indices);
    ++Device::Get().Counters().uploads;
}

void DeviceMesh::Draw(IndexRange range) const {
    glBindVertexArray(layout_.Id());
    // The offset is in bytes: a range that starts at index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, Offset(range.first * sizeof(std::uint32_t)));
    ++Device::Get().Counters().drawCalls;
}

}  // namespace overture::engine
