#pragma once

#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

enum class Space { Local, World };

// Position, rotation and scale of a scene object relative to its parent. Right-handed, y up;
// an object's forward is its local -z (the way a camera looks). Euler angles are degrees,
// applied as yaw (y) * pitch (x) * roll (z).
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }
    Transform* parent() const;
    std::size_t childCount() const;
    Transform& child(std::size_t index) const;
    // Child by name, or a path "a/b/c" of child names.
    Transform* find(std::string_view path) const;
    void setParent(Transform* parent, bool keepWorldPosition = true);

    // The setters are inline: tweens and per-frame handlers call them for every object every frame.
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        invalidate();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        invalidate();
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        invalidate();
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    void translate(const glm::vec3& delta, Space space = Space::Local);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Local);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localMatrix() const;
    const glm::mat4& worldMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;

    static glm::quat quatFromEuler(const glm::vec3& degrees);
    static glm::vec3 eulerFromQuat(const glm::quat& q);

    // Marks this transform and its descendants as needing a new world matrix.
    void invalidate() {
        if (!dirty_) invalidateTree();  // a dirty transform's descendants are dirty already
    }

  private:
    void invalidateTree();

    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
};

}  // namespace engine
