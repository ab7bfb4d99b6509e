/*
 * Adds and removes a bone's rigid body and optional joint. CreateRagdoll makes both at once but
 * leaves the connection to SetJointProgress, so bones can be created in any order within a frame.
 */
#include "Scripts/RagdollElement.hpp"

#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/CharacterJoint.hpp"
#include "engine/physics/RigidBody.hpp"

void RagdollElement::CreateRagdoll() {
    auto& body = object().addComponent<engine::RigidBody>();
    rig = body;
    body.setMass(mass);
    if (isAddJoint) {
        joint = object().addComponent<engine::CharacterJoint>();
        startRoutine(SetJointProgress());
    }
}

void RagdollElement::DestroyRagdoll() {
    // The handles make this harmless when nothing was created or it is already gone.
    if (engine::CharacterJoint* j = joint.get()) engine().destroy(*j);
    if (engine::RigidBody* body = rig.get()) engine().destroy(*body);
}

engine::Routine RagdollElement::SetJointProgress() {
    co_await engine::EndOfFrame{};
    // Looked up after the wait, because either object may have been destroyed meanwhile.
    engine::CharacterJoint* j = joint.get();
    engine::SceneObject* target = jointTarget.get();
    if (j && target) j->setConnectedBody(target->getComponent<engine::RigidBody>());
}
