#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// What a component hears when two solid colliders begin to touch. Valid during the notification only.
struct Collision {
    Collider& collider;     // the other collider
    SceneObject& object;    // the other collider's object
    RigidBody* rigidBody;   // the other collider's body, if any
    Collider& ownCollider;  // the collider on this side of the pair
    glm::vec3 point;        // estimated contact point, world space
    glm::vec3 normal;       // unit, world space: the way this side would move to separate
    float depth;            // how far the boxes overlap along `normal`
};

}  // namespace engine
