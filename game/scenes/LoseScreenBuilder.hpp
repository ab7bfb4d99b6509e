#pragma once

namespace engine {
class SceneObject;
}

class LoseGameUI;
class UIManager;

// The lose screen `loseGamePanel` on the game canvas: the caption `failTextImage`, the circle timer
// `circleFill`, `continueButton` (and `skipButton` in its place), and `noThanksButton`, which the
// timer reveals. Built inactive; the screen manager shows it.
class LoseScreenBuilder {
  public:
    static LoseGameUI& Build(engine::SceneObject& canvas, UIManager& screens);
};
