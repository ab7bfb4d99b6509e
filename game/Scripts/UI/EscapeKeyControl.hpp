#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Button;
}

// Desktop convenience: Escape closes the settings or the shop, or opens the settings during play.
// It presses the button a tap would press, so it is refused exactly where a tap would be: a button
// that is hidden or not interactable, the no-internet dialog up, a full-screen ad on show.
class EscapeKeyControl : public engine::Component {
  public:
    void onFrame() override;
    // What Escape does now; false when it does nothing.
    bool Escape();

  private:
    bool Covered() const;
    static bool Press(engine::Button* button);
};
