/*
 * Checks the joint's settings and keeps the joint registered with Physics from creation to
 * destruction. Physics reads the bodies and the collision flag afresh each step, so changing them
 * needs no notice to it. A refused setter call leaves the old values in place.
 */
#include "engine/physics/CharacterJoint.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"

namespace engine {

RigidBody* CharacterJoint::body() const {
    return object().getComponent<RigidBody>();
}

void CharacterJoint::setAxis(const glm::vec3& axis) {
    if (glm::dot(axis, axis) <= 0.0f) {
        Log::error("Character joint on '" + name() + "': the twist axis cannot be zero");
        return;
    }
    axis_ = axis;
}

void CharacterJoint::setSwingAxis(const glm::vec3& axis) {
    if (glm::dot(axis, axis) <= 0.0f) {
        Log::error("Character joint on '" + name() + "': the swing axis cannot be zero");
        return;
    }
    swingAxis_ = axis;
}

void CharacterJoint::setTwistLimits(float low, float high) {
    // std::clamp would let a NaN through, so it has to be stopped here. Infinities are refused as
    // well, not clamped.
    if (!std::isfinite(low) || !std::isfinite(high)) {
        Log::error("Character joint on '" + name() + "': twist limits must be numbers");
        return;
    }
    // Swapping before clamping makes the argument order irrelevant: (200, -30) becomes low -30 and
    // high 180.
    if (low > high) std::swap(low, high);
    lowTwist_ = std::clamp(low, -180.0f, 180.0f);
    highTwist_ = std::clamp(high, -180.0f, 180.0f);
}

void CharacterJoint::setSwingLimits(float swing1, float swing2) {
    if (!std::isfinite(swing1) || !std::isfinite(swing2)) {
        Log::error("Character joint on '" + name() + "': swing limits must be numbers");
        return;
    }
    swing1_ = std::clamp(swing1, 0.0f, 180.0f);
    swing2_ = std::clamp(swing2, 0.0f, 180.0f);
}

void CharacterJoint::onCreate() {
    world().require<Physics>().addJoint(*this);
}

void CharacterJoint::onDestroy() {
    world().require<Physics>().removeJoint(*this);
}

}  // namespace engine
