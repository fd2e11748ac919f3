/*
 * Keeps the shared list of enabled cameras and derives from a camera's fields what drawing needs:
 * the target's format and the view-projection matrix. Enabling and disabling maintain the list,
 * and the matrix takes its aspect ratio from the same descriptor that describes the target.
 */
#include "engine/gfx/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/base/StableSort.h"
#include "engine/gfx/Running.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/Node.h"

namespace overture::engine {

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Base<Component>()
        .Field("order", &Camera::order)
        .Field("background", &Camera::background)
        .Field("layers", &Camera::layers)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("flatHeight", &Camera::flatHeight)
        .Field("nearPlane", &Camera::nearPlane)
        .Field("farPlane", &Camera::farPlane)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("renderer", &Camera::renderer)
        .Field("postProcessing", &Camera::postProcessing);
}

std::vector<Ref<Camera>> Camera::InDrawingOrder() {
    // Sorts a copy, so the shared list stays in the order of enabling, which the stable sort keeps
    // among cameras of equal `order`.
    std::vector<Camera*> cameras = Running<Camera>();
    StableSort(cameras, &Camera::order);
    return {cameras.begin(), cameras.end()};
}

TextureDescriptor Camera::TargetDescriptor() const {
    if (targetTexture) return targetTexture->Descriptor();
    return {.width = Screen::Width(), .height = Screen::Height(), .hasDepth = true};
}

Mat4 Camera::ViewProjection() const {
    const TextureDescriptor target = TargetDescriptor();
    // Without the cast, 1920 by 1080 would divide as integers and give 1.
    const float aspect = static_cast<float>(target.width) / target.height;
    const Mat4 view = GetNode().WorldToLocal();
    if (!flatHeight) return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane) * view;
    // With an aspect of 2 and a flatHeight of 10, half is (10, 5): the view is 20 units wide and
    // 10 high.
    const Vec2 half = Vec2(aspect, 1) * (*flatHeight / 2);
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearPlane, farPlane) * view;
}

void Camera::OnEnable() {
    Running<Camera>().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Running<Camera>(), this);
}

}  // namespace overture::engine
