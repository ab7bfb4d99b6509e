/*
 * Counts marker contacts and passes each one on to the hub; the count starts again at level entry.
 */
#include "Scripts/Map/EndPointObject.hpp"

#include "Scripts/Event/EventManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"

void EndPointObject::onFirstFrame() {
    if (EventManager* hub = EventManager::instance.get())
        hub->onEnterLevelEvent.Subscribe(this, "ResetCount", [this] { _numberOfObsPass = 0; });
}

void EndPointObject::onContactBegin(engine::Collider& other) {
    if (other.layer() != kMarkerLayer) return;
    ++_numberOfObsPass;
    other.object().setActive(false);
    if (EventManager* hub = EventManager::instance.get()) {
        hub->ObstacleEvent();
        // After the first pass the count is 1, so wall 2 is woken.
        hub->ActiveGlassWallComponent(_numberOfObsPass + 1);
    }
}
