#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class CharacterJoint;
class RigidBody;
class SceneObject;
}  // namespace engine

// One bone of the ragdoll: the physics body (and joint to its parent bone) it would get. Nothing
// in the game calls these operations; the view's hooks leave the bones alone.
class RagdollElement : public engine::Component {
  public:
    bool isAddJoint = false;
    // The bone whose rigid body the joint connects to (its transform).
    engine::Handle<engine::SceneObject> jointTarget;
    float mass = 1;
    engine::Handle<engine::RigidBody> rig;
    engine::Handle<engine::CharacterJoint> joint;

    void CreateRagdoll();
    void DestroyRagdoll();
    // Waits for the end of the frame, so the target bone's body exists, then connects the joint.
    engine::Routine SetJointProgress();
};
