#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class ContentLibrary;
class GameSceneUI;
struct UserSO;

// The game scene's UI: the canvas `GameCanvas` with the screen manager, and on it the HUD panel
// `gameSceneUI` (level and progress dots, money, the settings and skin buttons, flying coins, the
// money rain, the praise words, the tutorial hints and the start control `tapToPlay`), laid out on
// the 1080x1920 portrait canvas, then the lose, win and bonus screens and the two notices over it.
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
    void BuildTutorial(engine::SceneObject& hud);
    static void BuildStartControl(engine::SceneObject& hud);

    ContentLibrary& library_;
};
