/*
 * Assembles one still map in the engine's active scene. Build works in two halves: the first
 * resolves the request to a level and loads what it refers to through Need, FindLevel and
 * FindAnimation, which end in Fail when something is absent; the second creates the objects. The
 * scenery is built first because its colours feed the render settings, the camera and the sun. The
 * character comes last and is placed or posed by the drag value, and the returned View collects
 * the built parts.
 */
#include "app/MapViewer.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/SkinId.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "common/EnumText.hpp"
#include "content/ContentLibrary.hpp"
#include "content/SceneryData.hpp"
#include "content/TrackData.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderModel.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/SceneryLook.hpp"

namespace glasswalk {

namespace {

std::string MapName(const MapViewRequest& r) {
    return r.asset + " " + std::string(ToText(r.theme)) + " " + std::string(ToText(r.level));
}

[[noreturn]] void Fail(const MapViewRequest& r, const std::string& why) {
    throw std::runtime_error("cannot view " + MapName(r) + ": " + why);
}

// Turns a null load into the exception, so callers can dereference the result at once.
template <engine::JsonRecord T>
std::shared_ptr<const T> Need(ContentLibrary& library, const std::string& path, const MapViewRequest& r) {
    auto asset = library.Load<T>(path);
    if (!asset) Fail(r, "the content '" + path + "' is missing or damaged");
    return asset;
}

// The scenery path leaves through sceneryPath because it is stored on the theme, not on the level.
// The result refers into maps, which must stay alive while it is used. A matching theme without
// the level does not end the search.
const MapData& FindLevel(const MapSO& maps, const MapViewRequest& r, std::string& sceneryPath) {
    for (const ThemeMapData& theme : maps.allMap) {
        if (theme.theme != r.theme) continue;
        for (const MapData& level : theme.listMap)
            if (level.level == r.level) {
                sceneryPath = theme.themeObj;
                return level;
            }
    }
    Fail(r, "the map asset has no such level");
}

// The first row with the name wins, and the reference lives as long as user.
const AnimationAsset& FindAnimation(const UserSO& user, AnimationName name, const MapViewRequest& r) {
    for (const AnimationAsset& row : user.animationList)
        if (row.aniName == name) return row;
    Fail(r, "the animation table has no " + std::string(ToText(name)));
}

}  // namespace

// The range test is a negated "inside" test, so NaN, for which both comparisons are false, is
// refused too.
MapViewer::View MapViewer::Build(engine::Engine& e, ContentLibrary& library, const MapViewRequest& r) {
    // Everything is read before anything is built, so a bad asset leaves the scene as it was.
    if (r.value && !(*r.value >= 0.0f && *r.value <= 1.0f)) Fail(r, "the drag value must be from 0 to 1");
    // maps and user are held to the end of the function because level and row are references into
    // them.
    const auto maps = Need<MapSO>(library, r.asset, r);
    std::string sceneryPath;
    const MapData& level = FindLevel(*maps, r, sceneryPath);
    const auto scenery = Need<SceneryData>(library, sceneryPath, r);
    const auto track = Need<TrackData>(library, level.data, r);
    const auto user = Need<UserSO>(library, std::string(TrackBuilder::kUserPath), r);
    // The mode comes from the animation table, as in the game, not from the map's own field.
    const AnimationAsset& row = FindAnimation(*user, level.animationName, r);
    const auto timeline = library.AnimationTimeline(*user, level.animationName);
    if (!timeline) Fail(r, "the timeline '" + row.asset + "' is missing or damaged");
    // The skin is optional: with no shop asset, or an id past its list, this stays null and the
    // model keeps the material it was built with.
    std::shared_ptr<engine::Material> skin;
    if (auto shop = library.Load<ShopSO>(user->shopSO)) {
        const auto id = static_cast<std::size_t>(user->currentSkinId);
        if (id < shop->listOfSkin.size()) skin = library.Material(shop->listOfSkin[id].material);
    }

    View view;
    view.animation = level.animationName;
    view.state = row.state;
    // The test is on the presence of a value, so a requested 0 stays 0 and does not fall back to
    // the start point.
    view.value = r.value ? *r.value : PoseStartValue(level.animationName);

    view.scenery = SceneryBuilder::Build(e.createObject("Scenery"), *scenery);
    // These settings belong to the engine's render model, not to a scene object, so building the
    // scenery does not set them.
    e.renderModel().settings().ambientColor = view.scenery.ambient;
    e.renderModel().settings().outlineColor = view.scenery.outline;
    e.renderModel().settings().outlineWidth = SceneryLook::kOutlineWidth;
    e.renderModel().settings().outlineRim = view.scenery.rim;

    engine::Camera& camera = GameScene::BuildCamera(e);
    camera.setClearColor(view.scenery.sky);
    view.camera = camera;

    // From above, behind the camera's right shoulder, so the walls' faces towards her are lit.
    engine::SceneObject& sun = e.createObject("Directional Light");
    sun.transform().setEulerAngles({-55.0f, 35.0f, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.setColor(view.scenery.light);
    light.setIntensity(SceneryLook::SunIntensity(view.scenery.ambient));
    view.light = light;

    // The track at its start: the root at the origin, the first wall 10 units ahead.
    view.track = TrackBuilder(library).Build(e.createObject("Track"), *track);

    engine::SceneObject& character = e.createObject("Character");
    view.character = CharacterBuilder(library).Build(character);
    // The user's skin picks the model: Skin_07 is the second one's alone.
    const bool second = user->currentSkinId == SkinId::Skin_07 && view.character.second.root;
    const BuiltModel& shown = second ? view.character.second : view.character.first;
    // The two models swap places: the first is switched off, the second on.
    if (second) {
        if (view.character.first.root) view.character.first.root->setActive(false);
        view.character.second.root->setActive(true);
        // Built hidden for the player, who shows a model by its renderers.
        if (view.character.second.body) view.character.second.body->setVisible(true);
        if (view.character.second.detail) view.character.second.detail->setVisible(true);
    }
    // Applied after the choice of model, so the skin goes to the shown body alone.
    if (skin && shown.body) shown.body->setSharedMaterial(skin);
    engine::TimelinePlayer* player = shown.player.get();
    // The player gets a raw pointer and the local shared pointer ends with this function, hence
    // the rule that the library outlives the view.
    if (player) player->setAsset(timeline.get());
    // For walking the drag value is a place across the track and the timeline runs freely; for a
    // pose it is a moment in the timeline.
    if (view.state == PlayerState::WalkState) {
        character.transform().setPosition({TrackData::WalkX(view.value), 0.0f, 0.0f});
        if (player) {
            player->setWrapMode(row.isLoop ? engine::WrapMode::Loop : engine::WrapMode::Hold);
            player->play();
        }
    } else if (player) {
        // A value of 0.5 on a 2 second timeline gives the pose at 1 second. The player is not
        // started here, so evaluate has to apply that moment.
        player->setTime(static_cast<double>(view.value) * player->duration());
        player->evaluate();
    }
    return view;
}

}  // namespace glasswalk
