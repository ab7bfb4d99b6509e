/*
 * Validates the body's mass and ties its registration with the world's Physics to its create and
 * destroy hooks.
 */
#include "engine/physics/RigidBody.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {

void RigidBody::setMass(float mass) {
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::error("Rigid body on '" + name() + "': mass " + std::to_string(mass) +
                   " is not a positive number; it stays " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
}

void RigidBody::onCreate() {
    world().require<Physics>().addBody(*this);
}

void RigidBody::onDestroy() {
    world().require<Physics>().removeBody(*this);
}

}  // namespace engine
