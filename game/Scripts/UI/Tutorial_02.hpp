#pragma once

#include <vector>

#include "engine/anim/SequenceHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Image;
}

// An avoid hint: while shown, the hand fades in at `xStart`, the arrows light up one after another,
// the hand slides to `xEnd` and fades out; the loop (0.9 s + 0.2 s an arrow) repeats after a 0.5 s
// start delay.
class Tutorial_02 : public engine::Component {
  public:
    // In the order they light up.
    std::vector<engine::Handle<engine::Image>> listOfArrow;
    engine::Handle<engine::Image> handImage;
    float xStart = 0;
    float xEnd = 0;
    engine::SequenceHandle arrowSequence;

    void TutorialAnimation();

    void onEnabled() override;
    void onDisabled() override;
};
