#include "scenes/GameScenes.hpp"

#include "engine/Engine.hpp"

void RegisterGameScenes(engine::Engine& engine) {
    // The boot scene holds the managers that start the game; they arrive with the game issues.
    engine.registerScene(kBootSceneIndex, "Boot", [](engine::Engine&, engine::Scene&) {});
    engine.registerScene(kGameSceneIndex, "Game", [](engine::Engine&, engine::Scene&) {});
}
