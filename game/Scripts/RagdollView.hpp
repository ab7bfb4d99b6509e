#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Animator;
class RigidBody;
class SceneObject;
}  // namespace engine

class RagdollElement;

// The character's ragdoll hooks: the player calls CreateRagdoll on a wood hit and DestroyRagdoll
// on level entry and on continue. The character is never turned into a physics ragdoll, so both
// hooks do nothing, and nothing drives the bone elements collected here.
class RagdollView : public engine::Component {
  public:
    engine::Handle<engine::Animator> animator;
    // Root of the bones that carry the elements (its transform).
    engine::Handle<engine::SceneObject> ragdollRoot;
    engine::Handle<engine::RigidBody> rig;
    // Collected on creation: every element on an active object at or below ragdollRoot.
    std::vector<engine::Handle<RagdollElement>> ragdollElement;

    void CreateRagdoll();
    void DestroyRagdoll();

    void onCreate() override;
};
