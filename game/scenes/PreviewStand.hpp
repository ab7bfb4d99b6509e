#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class RectTransform;
}

// The shop's preview stand: a 3D model shown through a transparent window of the UI. Every frame
// while active it stands the model on the bottom of the window, sized to its height, at a fixed
// distance in front of the main camera, and turns it about its up axis (real time, so it keeps
// turning while the game clock is stopped).
class PreviewStand : public engine::Component {
  public:
    engine::Handle<engine::RectTransform> area;
    float distance = 3.3f;
    // Height of the model at scale 1, and the share of the window it fills.
    float modelHeight = 1.8f;
    float fill = 0.8f;
    float degreesPerSecond = 45.0f;

    void onFrame() override;

  private:
    void Place();
};
