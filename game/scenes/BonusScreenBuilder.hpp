#pragma once

namespace engine {
class SceneObject;
}

class BonusUI;
class UIManager;

// The bonus screen `bonusPanel` on the game canvas: the bar of ×2, ×3, ×5, ×3, ×2 zones with the
// sweeping arrow `arrowTrans` above it, the multiplied money, `claimButton` and `noThankButton`.
// Built inactive; the screen manager shows it.
class BonusScreenBuilder {
  public:
    // Where each zone of the bar ends, in the bar's local units from its centre (the arrow's value
    // thresholds 0.25 and 0.53 over the half-width of 250).
    static constexpr float kFiveEdge = 62.5f;
    static constexpr float kThreeEdge = 132.5f;

    static BonusUI& Build(engine::SceneObject& canvas, UIManager& screens);
};
