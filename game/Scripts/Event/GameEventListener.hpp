#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

struct EventSO;

// Forwards an event channel to a callback list bound in the scene, while it is enabled.
class GameEventListener : public engine::Component {
  public:
    // The channel; set in the scene. None: the listener listens to nothing.
    EventSO* gameEvent = nullptr;
    std::vector<std::function<void()>> onEventTriggered;

    // Runs the callback list in order.
    void OnEventTriggered();

    void onEnabled() override;
    void onDisabled() override;
};
