#pragma once

#include <vector>

#include "engine/core/Handle.hpp"

class GameEventListener;

// An event channel held in a data asset, for wiring made in the scene: listeners register while
// enabled, and a trigger runs their callback lists. No game code triggers one.
struct EventSO {
    // Checked: the asset outlives the components that register with it.
    std::vector<engine::Handle<GameEventListener>> listeners;

    // Once only: a listener already in the list is not added again.
    void AddListener(GameEventListener& listener);
    void RemoveListener(GameEventListener& listener);
    // From the last listener to the first, reading the list again at every step: a listener may
    // unregister itself or others while the channel is being triggered; one added meanwhile waits
    // for the next trigger.
    void TriggerEvent();
};
