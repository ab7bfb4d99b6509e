#pragma once

#include "engine/core/Component.hpp"

// Turns its object about its up axis at a steady rate while active (the shop's preview stand).
// Real time: it keeps turning while the game clock is stopped.
class Turntable : public engine::Component {
  public:
    float degreesPerSecond = 45.0f;

    void onFrame() override;
};
