#pragma once

namespace engine {
class Engine;
}

// Build indices of the game's scenes.
constexpr int kBootSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

// Registers the boot and game scene builders with the engine.
void RegisterGameScenes(engine::Engine& engine);
