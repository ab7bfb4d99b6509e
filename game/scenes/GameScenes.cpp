/*
 * Makes one GameAssets and shares it with both scene builders through shared_ptr captures, so the
 * boot and game scenes work on the same data, alive as long as either callback is.
 */
#include "scenes/GameScenes.hpp"

#include "content/ContentLibrary.hpp"
#include "content/GameAssets.hpp"
#include "engine/Engine.hpp"
#include "scenes/BootScene.hpp"
#include "scenes/GameScene.hpp"

void RegisterGameScenes(engine::Engine& engine, std::shared_ptr<ContentLibrary> library) {
    auto assets = std::make_shared<GameAssets>(std::move(library));
    engine.registerScene(kBootSceneIndex, "Boot",
                         [assets](engine::Engine& e, engine::Scene&) { BootScene::Build(e, *assets); });
    engine.registerScene(kGameSceneIndex, "Game",
                         [assets](engine::Engine& e, engine::Scene&) { GameScene::Build(e, *assets); });
}
