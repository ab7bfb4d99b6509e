#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class ContentLibrary;
class GameSceneUI;
class HiddenUnderPanel;
struct UserSO;

// The game scene's UI: the canvas `GameCanvas` with the screen manager, and on it the HUD panel
// `gameSceneUI` (level and progress dots, money, the settings and skin buttons, flying coins, the
// money rain, the praise words, the tutorial hints and the start control `tapToPlay`), laid out on
// the canvas with every control off the ads' places (UiLook.hpp), then the lose, win and bonus
// screens over it; the two notices on their own canvas above all. The HUD carries a
// HiddenUnderPanel for the start hints, whose panel the game scene sets to the shop's.
// The game scene builds it before the player, so that the HUD's money handler is subscribed before
// hers.
class HudBuilder {
  public:
    // Progress dots: one a level of a theme.
    static constexpr int kDotCount = 5;

    explicit HudBuilder(ContentLibrary& library) : library_(library) {}

    GameSceneUI& Build(engine::Engine& engine, UserSO& user);

  private:
    void BuildTopBar(engine::SceneObject& hud, GameSceneUI& ui);
    void BuildCoinPaths(engine::SceneObject& hud, GameSceneUI& ui);
    void BuildPraise(engine::SceneObject& hud);
    void BuildTutorial(engine::SceneObject& hud, HiddenUnderPanel& hidden);
    static void BuildStartControl(engine::SceneObject& hud, HiddenUnderPanel& hidden);

    ContentLibrary& library_;
};
