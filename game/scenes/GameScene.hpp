#pragma once

namespace engine {
class Camera;
class Engine;
}  // namespace engine

class GameAssets;

// The game scene (build index 1), loaded once on top of the boot scene and never unloaded: the
// camera and the sun, the object pool, the map manager with the level's scenery and track (and the
// pose outline's template), the sound manager, the drag input, the UI (the screen manager and the
// HUD) and, last, the player.
class GameScene {
  public:
    // The player's camera: behind and above the character, looking down the runway.
    static constexpr float kEyeHeight = 3.6f;
    static constexpr float kEyeBehind = 5.4f;
    static constexpr float kLookHeight = 0.6f;
    static constexpr float kLookAhead = 10.0f;
    static constexpr float kFieldOfView = 55.0f;

    static void Build(engine::Engine& engine, GameAssets& assets);
    // The "Main Camera" where the player's camera stands.
    static engine::Camera& BuildCamera(engine::Engine& engine);
};
