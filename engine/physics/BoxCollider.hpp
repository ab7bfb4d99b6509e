#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.hpp"

namespace engine {

// A box collider: centre and size in the object's local space (a unit cube at the origin unless set).
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(const glm::vec3& centre, const glm::vec3& size, bool trigger = false);

    const glm::vec3& centre() const { return centre_; }
    void setCentre(const glm::vec3& centre) { centre_ = centre; }
    const glm::vec3& size() const { return size_; }
    // Negative components count as their magnitude, as a mirrored box is the same box.
    void setSize(const glm::vec3& size) { size_ = glm::abs(size); }

    OrientedBox worldBox() const override;

  private:
    glm::vec3 centre_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
