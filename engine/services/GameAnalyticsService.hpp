#pragma once

#include "engine/services/Service.hpp"

namespace engine {

// The game-analytics SDK; the game only starts it (its keys are the adapter's configuration).
//
// Contract: initialize is called once, on the main thread, before the first frame of the SDK's
// start-up object; it acts at once and has no callback.
class GameAnalyticsService : public Service {
  public:
    virtual void initialize() = 0;
};

}  // namespace engine
