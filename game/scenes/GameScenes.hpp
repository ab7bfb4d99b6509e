#pragma once

#include <memory>

namespace engine {
class Engine;
}

class ContentLibrary;

// Build indices of the game's scenes.
constexpr int kBootSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

// Registers the boot and game scene builders with the engine. The run's data assets are loaded
// here, from the library's content: a missing or damaged one throws engine::ResourceError naming it.
// The engine keeps the library and the assets for as long as it lives.
void RegisterGameScenes(engine::Engine& engine, std::shared_ptr<ContentLibrary> library);
