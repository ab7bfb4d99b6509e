#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class IPoolObject;

// One pooled scene object, with the reuse hook its root may carry. Wrapping switches the object off.
// The object is held by a checked handle: one destroyed behind the pool's back reads as none and
// is no longer switched on.
class ObjectInstance {
  public:
    engine::Handle<engine::SceneObject> sceneObject;
    // Followed only while sceneObject lives.
    engine::Transform* transform = nullptr;
    bool hasPoolObjectComponent = false;
    IPoolObject* poolObjectInterface = nullptr;

    explicit ObjectInstance(engine::SceneObject& object);

    // Null once the object has been destroyed.
    engine::SceneObject* GetSceneObject() const { return sceneObject.get(); }
    // The hook, the placement if any, then switched on.
    void Reuse();
    void Reuse(const glm::vec3& position);
    void Reuse(const glm::vec3& position, const glm::quat& rotation);
    // Null: a root of its scene. The world placement stays.
    void SetParent(engine::Transform* parent);

  private:
    void RunHook();

    // The component behind poolObjectInterface, so a destroyed one is not called.
    engine::Handle<engine::Component> hookComponent_;
};
