/*
 * Destroys scenes where SceneObject is a complete type, and runs a load callback at once when the
 * load is already done.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/SceneObject.hpp"

namespace engine {

Scene::~Scene() = default;

void SceneLoad::onCompleted(std::function<void(SceneLoad&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

}  // namespace engine
