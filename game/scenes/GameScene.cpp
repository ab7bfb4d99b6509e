#include "scenes/GameScene.hpp"

#include <glm/gtc/quaternion.hpp>

#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Map/EndPointObject.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "Scripts/Sound/SoundManager.hpp"
#include "Scripts/UI/TapToPlayControl.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/ContentLibrary.hpp"
#include "scenes/EffectBuilder.hpp"
#include "scenes/GameAssets.hpp"
#include "scenes/LevelBuilder.hpp"
#include "scenes/SceneryBuilder.hpp"
#include "scenes/UiBuilder.hpp"

namespace {

engine::Camera& BuildCamera(engine::Engine& e) {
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

// The character in the worn skin, standing at the start in her idle pose.
void BuildCharacter(engine::Engine& e, GameAssets& assets) {
    ContentLibrary& library = assets.Library();
    engine::SceneObject& root = e.createObject("Player");
    const BuiltCharacter character = CharacterBuilder(library).Build(root);
    ShopSO& shop = assets.Shop();
    shop.FirstSkinOpen();
    const SkinId worn = assets.User().currentSkinId;
    const bool second = UsesSecondModel(worn) && character.second.root;
    const BuiltModel& shown = second ? character.second : character.first;
    if (second) {
        if (character.first.root) character.first.root->setActive(false);
        character.second.root->setActive(true);
    }
    if (const Skin* skin = shop.GetSkin(worn); skin && shown.body)
        shown.body->setSharedMaterial(library.Material(skin->material));
    if (engine::TimelinePlayer* player = shown.player.get()) {
        if (auto idle = library.AnimationTimeline(assets.User(), AnimationName::Idle)) {
            player->setAsset(idle.get());
            player->setWrapMode(engine::WrapMode::Loop);
            player->play();
        }
    }
}

// The start control over the whole view, hidden until the first level entry.
void BuildStartControl(engine::Engine& e) {
    engine::SceneObject& canvas = UiBuilder::Canvas(e, "GameCanvas", 0);
    auto& control = canvas.addComponent<TapToPlayControl>();
    engine::SceneObject& tap = UiBuilder::Stretch(canvas, "tapToPlay").object();
    tap.addComponent<engine::Button>();
    auto& hint =
        UiBuilder::Element(tap, "TapHint", {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 150.0f}, {704.0f, 176.0f});
    UiBuilder::Sprite(hint.object(), "sprites/ui/tap_to_start.png");
    tap.setActive(false);
    control.tapToPlay = &tap;
    control.hint = &hint.object();
}

}  // namespace

void GameScene::Build(engine::Engine& e, GameAssets& assets) {
    engine::Camera& camera = BuildCamera(e);
    // From above, behind the camera's right shoulder, so the walls' faces towards her are lit; the
    // shown theme's scenery sets its colours.
    engine::SceneObject& sun = e.createObject("Directional Light");
    sun.transform().setEulerAngles({-55.0f, 35.0f, 0.0f});
    sun.addComponent<engine::Light>();

    e.createObject("PoolManager").addComponent<PoolManager>();

    ContentLibrary& library = assets.Library();
    auto& maps = e.createObject("MapManager").addComponent<MapManager>();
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

    auto& sound = e.createObject("SoundManager").addComponent<SoundManager>();
    sound.soundSO = &assets.Sound();
    sound.settingSO = &assets.Setting();

    BuildCharacter(e, assets);
    BuildStartControl(e);
}
