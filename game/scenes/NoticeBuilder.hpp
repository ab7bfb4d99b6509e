#pragma once

namespace engine {
class Engine;
}

class UIManager;

// The screen manager's two notices, `animNoAds` and `animNotEnoughMoney`: small labels hanging from
// the top of the view between the HUD's buttons and the native-ad strip, hidden at scale 0, each with
// an animator whose "play" clip pops it in, holds it and shrinks it away. They are on a canvas of
// their own above the game's and the boot scene's, so they show over every screen (the shop and the
// settings included), and clear of every ad view.
class NoticeBuilder {
  public:
    static constexpr float kHoldSeconds = 1.2f;
    // Above the boot canvas (the native-ad view, the no-internet dialog), below the sandbox's views.
    static constexpr int kSortOrder = 200;

    static void Build(engine::Engine& engine, UIManager& screens);
};
