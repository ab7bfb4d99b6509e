#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/Ray.hpp"

namespace engine {

class World;

// A perspective camera looking along its object's forward (local -z). The aspect ratio comes from
// the screen. Coordinate systems:
// - screen: pixels, origin at the bottom left, (width, height) at the top right;
// - viewport: the same, scaled to 0..1;
// - in both, z is the distance in front of the camera along its forward (negative behind it).
class Camera : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Vertical field of view in degrees, kept within 1..179.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    float nearClip() const { return near_; }
    float farClip() const { return far_; }
    // near is kept above 0 and far beyond near.
    void setClipPlanes(float nearClip, float farClip);
    // Cameras draw in increasing depth; the later one draws over the earlier.
    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }
    const glm::vec4& clearColor() const { return clearColor_; }
    void setClearColor(const glm::vec4& color) { clearColor_ = color; }
    // Bit n set: objects on physics layer n are drawn.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    // Screen width over height.
    float aspect() const;
    glm::mat4 viewMatrix() const;
    // OpenGL clip space (-1..1 on all axes).
    glm::mat4 projectionMatrix() const;

    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 screenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 viewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the screen point, away from the camera.
    Ray screenPointToRay(const glm::vec2& screen) const;
    Ray viewportPointToRay(const glm::vec2& viewport) const;

    // The camera of the first active object tagged "MainCamera", or nullptr. Cached by the
    // render model and looked up again once that camera is gone, disabled or retagged.
    static Camera* main(World& world);

    void onEnabled() override;
    void onDisabled() override;

  private:
    glm::vec2 screenSize() const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    int depth_ = 0;
    glm::vec4 clearColor_{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t cullingMask_ = ~0u;
};

}  // namespace engine
