/*
 * Converts points between world, viewport and screen space and builds the matrices for it.
 * Viewport space is the hub: the screen variants scale by the screen size before or after calling
 * the viewport ones. Going out uses the view and projection matrices, while coming back rebuilds
 * the point from field of view and aspect, so a change to one direction needs the matching change
 * in the other. The render model holds the enlisted cameras and answers the main-camera lookup.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

void Camera::setFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::setClipPlanes(float nearClip, float farClip) {
    near_ = std::max(nearClip, 1e-4f);
    // Far is measured from the already corrected near: with near 0.3 it is at least about 0.3004,
    // so the depth range cannot collapse to zero.
    far_ = std::max(farClip, near_ * 1.001f + 1e-4f);
}

glm::vec2 Camera::screenSize() const {
    const Screen& s = world().require<Screen>();
    // At least one pixel each way, because aspect() and screenToViewportPoint() divide by these.
    return {static_cast<float>(std::max(s.width(), 1)), static_cast<float>(std::max(s.height(), 1))};
}

float Camera::aspect() const {
    const glm::vec2 size = screenSize();
    return size.x / size.y;
}

glm::mat4 Camera::viewMatrix() const {
    // The inverse of the camera's placement; its scale does not distort the view.
    const Transform& t = transform();
    // The conjugate equals the inverse only for a unit quaternion, so this relies on a normalized
    // rotation.
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView_), aspect(), near_, far_);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has no projection; nudge it so the result stays finite.
    if (std::abs(clip.w) < 1e-6f) clip.w = clip.w < 0.0f ? -1e-6f : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const {
    const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f);
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    const float d = viewport.z;
    // At 60 degrees, viewport (0.5, 1) with distance 10 gives ndc (0, 1) and lands about 5.77
    // above the view axis.
    const glm::vec3 local(ndc.x * halfHeight * aspect() * d, ndc.y * halfHeight * d, -d);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

glm::vec3 Camera::screenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec2 size = screenSize();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

glm::vec3 Camera::viewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec2 size = screenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Ray Camera::viewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 onNear = viewportToWorldPoint(glm::vec3(viewport, near_));
    // The point is taken at the near distance because at distance 0 every viewport point falls on
    // the camera position and leaves no direction to normalize.
    return {onNear, glm::normalize(onNear - transform().position())};
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    return viewportPointToRay(glm::vec2(screenToViewportPoint(glm::vec3(screen, 0.0f))));
}

Camera* Camera::main(World& world) {
    return world.require<RenderModel>().mainCamera();
}

void Camera::onEnabled() {
    world().require<RenderModel>().enlist(*this);
}

void Camera::onDisabled() {
    world().require<RenderModel>().delist(*this);
}

}  // namespace engine
