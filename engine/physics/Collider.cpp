/*
 * Registers the collider with Physics and bumps its generation when the contacts recorded so far
 * must stop counting. Physics stores both generations in each contact and compares them later, so
 * a bump voids those contacts.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"

namespace engine {

void Collider::setTrigger(bool on) {
    // Setting the same value must not bump the generation, or touching pairs would begin again.
    if (trigger_ == on) return;
    trigger_ = on;
    ++generation_;
}

int Collider::layer() const {
    return object().layer();
}

const std::string& Collider::tag() const {
    return object().tag();
}

bool Collider::compareTag(std::string_view tag) const {
    return object().compareTag(tag);
}

RigidBody* Collider::attachedRigidBody() const {
    return object().getComponentInParent<RigidBody>();
}

void Collider::onCreate() {
    world().require<Physics>().addCollider(*this);
}

void Collider::onDisabled() {
    ++generation_;
}

void Collider::onDestroy() {
    ++generation_;
    world().require<Physics>().removeCollider(*this);
}

}  // namespace engine
