#pragma once

#include "engine/core/Component.hpp"

namespace glasswalk {

// Frames per second in the top left corner, over the last half second or so.
class FrameRateLabel : public engine::Component {
  public:
    void onFrame() override;
    void onOverlay(engine::Overlay& overlay) override;

  private:
    float average_ = 0.0f;
};

}  // namespace glasswalk
