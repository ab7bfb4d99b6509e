#include "scenes/GameScene.hpp"

#include <glm/gtc/quaternion.hpp>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Map/EndPointObject.hpp"
#include "Scripts/Map/LossEffects.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "Scripts/Sound/SoundManager.hpp"
#include "Scripts/UI/EscapeKeyControl.hpp"
#include "Scripts/UI/GameSceneUI.hpp"
#include "Scripts/UI/HiddenUnderPanel.hpp"
#include "Scripts/UI/ShopUI.hpp"
#include "Scripts/User/InputController.hpp"
#include "content/ContentLibrary.hpp"
#include "content/GameAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "scenes/EffectBuilder.hpp"
#include "scenes/HudBuilder.hpp"
#include "scenes/LevelBuilder.hpp"
#include "scenes/PlayerBuilder.hpp"
#include "scenes/SceneryBuilder.hpp"
#include "scenes/SettingScreenBuilder.hpp"
#include "scenes/ShopScreenBuilder.hpp"

engine::Camera& GameScene::BuildCamera(engine::Engine& e) {
    engine::SceneObject& cam = e.createObject("Main Camera");
    cam.setTag(engine::Camera::kMainCameraTag);
    const glm::vec3 eye(0.0f, GameScene::kEyeHeight, GameScene::kEyeBehind);
    const glm::vec3 target(0.0f, GameScene::kLookHeight, -GameScene::kLookAhead);
    cam.transform().setPosition(eye);
    cam.transform().setRotation(glm::quatLookAt(glm::normalize(target - eye), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& camera = cam.addComponent<engine::Camera>();
    camera.setFieldOfView(GameScene::kFieldOfView);
    camera.setClipPlanes(0.1f, 120.0f);
    return camera;
}

void GameScene::Build(engine::Engine& e, GameAssets& assets) {
    engine::Camera& camera = GameScene::BuildCamera(e);
    // From above, behind the camera's right shoulder, so the walls' faces towards her are lit; the
    // shown theme's scenery sets its colours.
    engine::SceneObject& sun = e.createObject("Directional Light");
    sun.transform().setEulerAngles({-55.0f, 35.0f, 0.0f});
    sun.addComponent<engine::Light>();

    e.createObject("PoolManager").addComponent<PoolManager>();

    ContentLibrary& library = assets.Library();
    engine::SceneObject& mapObject = e.createObject("MapManager");
    auto& maps = mapObject.addComponent<MapManager>();
    // How a loss looks; it plays no part in the game's rules.
    mapObject.addComponent<LossEffects>();
    maps.userSO = &assets.User();
    maps.camera = camera;
    maps.gameAssets = &assets;
    maps.sceneryTemplate = [&library](const std::string& path) {
        return SceneryBuilder(library).MakeTemplate(path);
    };
    // The levels: tracks carrying their level, walls and lesson; the coin burst; the pass detector.
    maps.trackTemplate = [&library](const std::string& path) {
        return LevelBuilder(library).MakeTemplate(path);
    };
    maps.moneyVFX = EffectBuilder(library).MakeTemplate(std::string(EffectBuilder::kCoinBurst));
    engine::SceneObject& endPoint = e.createObject(std::string(EndPointObject::kObjectName));
    endPoint.addComponent<engine::BoxCollider>(EndPointObject::kBoxCentre, EndPointObject::kBoxSize, true);
    endPoint.addComponent<EndPointObject>();
    const PlayerBuilder player(library, assets.User());
    maps.characterOutlineModel = player.MakeOutlineTemplate();

    auto& sound = e.createObject("SoundManager").addComponent<SoundManager>();
    sound.soundSO = &assets.Sound();
    sound.settingSO = &assets.Setting();

    // Before the player: per-frame handlers run in creation order, so she reads this frame's drag.
    e.createObject("InputController").addComponent<InputController>().userSO = &assets.User();
    // The HUD before the player: on a money credit its handler must read the balance before hers adds to it.
    GameSceneUI& hud = HudBuilder(library).Build(e, assets.User());
    engine::SceneObject& canvas = *hud.object().parent();
    ShopUI& shop = ShopScreenBuilder(library, assets.Shop()).Build(canvas);
    // The shop's preview window would show the start hints below it.
    if (auto* hidden = hud.object().getComponent<HiddenUnderPanel>()) hidden->panel = &shop.object();
    SettingScreenBuilder(assets.Setting()).Build(canvas);
    canvas.addComponent<EscapeKeyControl>();

    // Last: the drag input's per-frame handler and the HUD's money handler must come before the
    // player's, and both follow the creation order.
    player.Build(e.createObject("Player"));
}
