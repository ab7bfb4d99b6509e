#pragma once

namespace engine {
class Engine;
}

class GameAssets;

// The boot scene (build index 0): the event hub, the connectivity checker, the ads layer's core,
// the save manager, the loading screen with its bar, the no-internet overlay and the game manager,
// which loads the game scene on top of it. Created in this order, so each start-up step finds what
// it needs (the save manager's load finds the game manager and the remote-config key table).
class BootScene {
  public:
    static constexpr int kCanvasSortOrder = 100;

    static void Build(engine::Engine& engine, GameAssets& assets);
};
