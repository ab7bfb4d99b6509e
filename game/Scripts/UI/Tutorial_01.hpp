#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class RectTransform;
}

// The drag hint: while shown, the hand swipes from left to right and back, forever.
class Tutorial_01 : public engine::Component {
  public:
    engine::Handle<engine::RectTransform> handTrans;

    void HandSwipe();

    void onEnabled() override;
    void onDisabled() override;
};
