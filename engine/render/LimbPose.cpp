/*
 * Turns a bone-space limb and its bone's matrix into a world segment, a scaled radius and an
 * unscaled frame, with fallbacks for zero-length axes and limbs.
 */
#include "engine/render/LimbPose.hpp"

#include <algorithm>

namespace engine {

LimbPose LimbPose::of(const LimbShape& shape, const glm::mat4& boneWorld) {
    const float axisLength = glm::length(shape.axis);
    const glm::vec3 dir = axisLength > 1e-6f ? shape.axis / axisLength : glm::vec3(0.0f, 1.0f, 0.0f);
    LimbPose p;
    p.kind = shape.kind;
    p.start = glm::vec3(boneWorld * glm::vec4(shape.offset, 1.0f));
    p.end = glm::vec3(boneWorld * glm::vec4(shape.offset + dir * std::max(shape.length, 0.0f), 1.0f));
    const glm::vec3 bx(boneWorld[0]), by(boneWorld[1]), bz(boneWorld[2]);
    // The largest of the three axis scales wins, so bone scales of 1, 2 and 1 double the radius.
    p.radius = std::max(shape.radius, 0.0f) * std::max({glm::length(bx), glm::length(by), glm::length(bz)});

    glm::vec3 y = p.end - p.start;
    // A zero-length limb has no direction to normalize, so the axis turned by the bone stands in.
    if (glm::length(y) < 1e-6f) y = glm::vec3(boneWorld * glm::vec4(dir, 0.0f));
    if (glm::length(y) < 1e-9f) y = glm::vec3(0.0f, 1.0f, 0.0f);
    y = glm::normalize(y);
    // The bone's x, made perpendicular to the limb, keeps boxes turning with the bone.
    glm::vec3 x = bx - y * glm::dot(bx, y);
    // Reached when the bone's x runs along the limb and the projection leaves nothing.
    if (glm::length(x) < 1e-5f) x = glm::cross(y, bz);
    if (glm::length(x) < 1e-5f)
        x = glm::cross(y, std::abs(y.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1));
    x = glm::normalize(x);
    const glm::vec3 z = glm::cross(x, y);
    p.frame = glm::mat4(glm::vec4(x, 0.0f), glm::vec4(y, 0.0f), glm::vec4(z, 0.0f), glm::vec4(p.start, 1.0f));
    return p;
}

}  // namespace engine
