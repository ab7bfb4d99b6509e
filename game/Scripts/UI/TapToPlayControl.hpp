#pragma once

#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class SceneObject;
}

// The start control: the full-screen `tapToPlay` button with its "tap to start" hint, shown from
// each level entry (and after a continue) until play begins. A tap asks the game manager to start
// play; offline the start is refused and the control stays up, so the player can tap again once
// the connection is back.
class TapToPlayControl : public engine::Component {
  public:
    // The button object, a child of the HUD panel that carries this component.
    engine::Handle<engine::SceneObject> tapToPlay;
    // The hint that pulses while the control is up.
    engine::Handle<engine::SceneObject> hint;

    void Show();
    void Hide();
    void OnTap();

    void onFirstFrame() override;

  private:
    engine::TweenHandle pulse_;
};
