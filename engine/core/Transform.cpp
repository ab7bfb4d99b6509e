/*
 * Computes world positions, rotations and scales from local values and the chain of parents. The
 * hierarchy itself belongs to the SceneObject, which answers questions about parents and children.
 * Only the world matrix is cached: a change marks it dirty down the tree, and the next read
 * rebuilds it. World setters convert their value into the parent's space and then go through the
 * local setters.
 */
#include "engine/core/Transform.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/SceneObject.hpp"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const {
    return owner_.childCount();
}

Transform& Transform::child(std::size_t index) const {
    return owner_.child(index).transform();
}

Transform* Transform::find(std::string_view path) const {
    SceneObject* o = owner_.findChild(path);
    return o ? &o->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPosition) {
    owner_.setParent(parent ? &parent->object() : nullptr, keepWorldPosition);
}

// Descendants are marked too because their world matrices contain this one.
void Transform::invalidateTree() {
    dirty_ = true;
    for (std::size_t i = 0; i < owner_.childCount(); ++i)
        owner_.child(i).transform().invalidate();
}

namespace {
// Cosine and sine of a half angle. Most turns are about one axis, so zero angles skip the maths
// library, with the same result: cos(+-0) = 1 and sin(+-0) = +-0.
glm::vec2 cosSin(float half) {
    return half == 0.0f ? glm::vec2(1.0f, half) : glm::vec2(std::cos(half), std::sin(half));
}
}  // namespace

// Applied to a vector, the result turns about z first, then x, then y. For 90 degrees about y the
// half angle is 45, giving w and y of about 0.707.
glm::quat Transform::quatFromEuler(const glm::vec3& d) {
    const glm::vec3 h = glm::radians(d) * 0.5f;
    const glm::vec2 y = cosSin(h.y);
    const glm::vec2 x = cosSin(h.x);
    const glm::vec2 z = cosSin(h.z);
    const glm::quat qy(y[0], 0.0f, y[1], 0.0f);
    const glm::quat qx(x[0], x[1], 0.0f, 0.0f);
    const glm::quat qz(z[0], 0.0f, 0.0f, z[1]);
    return qy * qx * qz;
}

// Extracts in the same y, x, z order that quatFromEuler() composes, but returns the angles as x,
// y, z.
glm::vec3 Transform::eulerFromQuat(const glm::quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        // Catches -90 becoming 270 no further, but a tiny negative angle plus 360 can round to
        // exactly 360, which must become 0.
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

glm::vec3 Transform::localEulerAngles() const {
    return eulerFromQuat(localRotation_);
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(quatFromEuler(degrees));
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

// Asking the parent for its matrix first brings dirty ancestors up to date along the way.
const glm::mat4& Transform::worldMatrix() const {
    if (dirty_) {
        Transform* p = parent();
        world_ = p ? p->worldMatrix() * localMatrix() : localMatrix();
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(worldMatrix()[3]);
}

// Goes through the parent's full matrix, scale included: under a parent at the origin with scale
// 2, world x = 6 is stored as local x = 3.
void Transform::setPosition(const glm::vec3& world) {
    Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

// Multiplies the rotations up the chain instead of reading the matrix, so scale does not enter
// into it.
glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
    return eulerFromQuat(rotation());
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(quatFromEuler(degrees));
}

// Multiplies the scales per axis and ignores rotations between the levels, so it is approximate
// when a rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::translate(const glm::vec3& delta, Space space) {
    if (space == Space::Local) {
        // The step follows the object's own axes but is measured in the parent's units; its own
        // scale does not stretch it.
        setLocalPosition(localPosition_ + localRotation_ * delta);
    } else {
        setPosition(position() + delta);
    }
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat q = quatFromEuler(eulerDegrees);
    if (space == Space::Local) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

glm::vec3 Transform::forward() const {
    return glm::normalize(rotation() * glm::vec3(0, 0, -1));
}
glm::vec3 Transform::right() const {
    return glm::normalize(rotation() * glm::vec3(1, 0, 0));
}
glm::vec3 Transform::up() const {
    return glm::normalize(rotation() * glm::vec3(0, 1, 0));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

// Only rotation applies, so position and scale leave a direction unchanged.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

}  // namespace engine
