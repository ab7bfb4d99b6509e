/*
 * Wraps a scene object for pooling and brings it back in a fixed order: hook, placement,
 * activation. The constructor finds the hook once, and each Reuse checks the object's handle
 * before touching the raw transform pointer.
 */
#include "Scripts/Pooling/ObjectInstance.hpp"

#include "Scripts/Pooling/IPoolObject.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"

ObjectInstance::ObjectInstance(engine::SceneObject& object)
    : sceneObject(object), transform(&object.transform()) {
    // The first live component with the hook wins; later ones are never called.
    for (const auto& component : object.components()) {
        if (component->destroying()) continue;
        if (auto* hook = dynamic_cast<IPoolObject*>(component.get())) {
            hasPoolObjectComponent = true;
            poolObjectInterface = hook;
            hookComponent_ = component.get();
            break;
        }
    }
    object.setActive(false);
}

void ObjectInstance::RunHook() {
    // The interface pointer is raw and would dangle, so the component's handle is tested first.
    if (hasPoolObjectComponent && hookComponent_) poolObjectInterface->OnObjectReuse();
}

void ObjectInstance::Reuse() {
    engine::SceneObject* object = sceneObject.get();
    if (!object) return;
    RunHook();
    object->setActive(true);
}

void ObjectInstance::Reuse(const glm::vec3& position) {
    engine::SceneObject* object = sceneObject.get();
    if (!object) return;
    RunHook();
    // Placing after the hook lets the caller's position override one set there, and the object is
    // already in place when it switches on.
    transform->setPosition(position);
    object->setActive(true);
}

void ObjectInstance::Reuse(const glm::vec3& position, const glm::quat& rotation) {
    engine::SceneObject* object = sceneObject.get();
    if (!object) return;
    RunHook();
    transform->setPosition(position);
    transform->setRotation(rotation);
    object->setActive(true);
}

void ObjectInstance::SetParent(engine::Transform* parent) {
    if (sceneObject) transform->setParent(parent);
}
