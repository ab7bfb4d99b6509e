#pragma once

namespace engine {
class SceneObject;
}

class UIManager;

// The screen manager's two notices, `animNoAds` and `animNotEnoughMoney`: small labels low on the
// canvas, hidden at scale 0, each with an animator whose "play" clip pops it in, holds it and
// shrinks it away. Built last, so they draw over every panel.
class NoticeBuilder {
  public:
    static constexpr float kHoldSeconds = 1.2f;

    static void Build(engine::SceneObject& canvas, UIManager& screens);
};
