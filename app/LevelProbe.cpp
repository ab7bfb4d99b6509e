/*
 * Watches the running level from inside the scene and answers Read() with a snapshot of it: the
 * state of play, the screen on show and the next obstacle. Level events reach it through the event
 * hub, while the rest is read afresh from the managers at each call. Two lookups are kept between
 * calls, the tap-to-play button and the last track layout. Managers may be absent while scenes
 * load, so each is tested before use and the snapshot is filled only as far as the data goes.
 */
#include "app/LevelProbe.hpp"

#include <glm/glm.hpp>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/LevelBehavior.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/Map/WallObstacle.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "Scripts/UI/WinGameUI.hpp"
#include "content/ContentLibrary.hpp"
#include "content/GameAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"

namespace {

constexpr std::string_view kTapToPlay = "tapToPlay";

}  // namespace

void LevelProbe::onFrame() {
    // The hub comes with the boot scene, which may still be loading when the probe is made.
    if (!listening_) Listen();
}

void LevelProbe::Listen() {
    EventManager* hub = EventManager::instance.get();
    // Without a hub `listening_` stays false and onFrame() tries again on the next frame. Once it
    // is set, no second subscription is made.
    if (!hub) return;
    // Entering, continuing and resetting a level share one handler.
    hub->onEnterLevelEvent.Subscribe(this, &LevelProbe::OnEnter);
    hub->onContinueEvent.Subscribe(this, &LevelProbe::OnEnter);
    hub->onResetEvent.Subscribe(this, &LevelProbe::OnEnter);
    hub->onWinEvent.Subscribe(this, &LevelProbe::OnWin);
    hub->onLoseEvent.Subscribe(this, &LevelProbe::OnLose);
    listening_ = true;
}

void LevelProbe::onDestroy() {
    EventManager* hub = EventManager::instance.get();
    // The hub may be destroyed before the probe, and then there is nothing left to detach from.
    // The list below must mirror the one in Listen(), or the hub would keep a handler of a dead
    // probe.
    if (!listening_ || !hub) return;
    hub->onEnterLevelEvent.Unsubscribe(this, &LevelProbe::OnEnter);
    hub->onContinueEvent.Unsubscribe(this, &LevelProbe::OnEnter);
    hub->onResetEvent.Unsubscribe(this, &LevelProbe::OnEnter);
    hub->onWinEvent.Unsubscribe(this, &LevelProbe::OnWin);
    hub->onLoseEvent.Unsubscribe(this, &LevelProbe::OnLose);
}

engine::SceneObject* LevelProbe::TapToPlay() {
    if (!tapToPlay_) {
        engine().forEachObject([&](engine::SceneObject& o) {
            // Both the name and a button are required, since the name alone could belong to
            // another object. Returning true goes on with the walk and false ends it.
            if (o.name() != kTapToPlay || !o.getComponent<engine::Button>()) return true;
            tapToPlay_ = o;
            return false;
        });
    }
    return tapToPlay_.get();
}

const TrackData* LevelProbe::Track(const std::string& path) {
    // Keeps one layout, keyed by its path, because Read() may ask for the same one again and
    // again. A null result is kept too, until another path is asked for.
    if (path != trackPath_) {
        const MapManager* maps = MapManager::instance.get();
        track_ = maps && maps->gameAssets ? maps->gameAssets->Library().Load<TrackData>(path) : nullptr;
        trackPath_ = path;
    }
    return track_.get();
}

LevelProbe::View LevelProbe::Read() {
    View v;
    const MapManager* maps = MapManager::instance.get();
    const GameManager* game = GameManager::instance.get();
    engine::SceneObject* trackObject = maps ? maps->_currentLevelObject.get() : nullptr;
    const LevelBehavior* level = trackObject ? trackObject->getComponent<LevelBehavior>() : nullptr;
    // The order matters: a level implies a track object, so the test for `level` protects the last
    // condition. Returning here leaves `ready` unset, which tells the caller to ignore the other
    // fields.
    if (!maps || !maps->mapSO || !maps->userSO || !game || !game->IsLoadingDone() || !level ||
        !trackObject->activeInHierarchy())
        return v;
    const MapSO& mapSO = *maps->mapSO;
    const UserSO& user = *maps->userSO;
    v.ready = true;
    v.mode = user.GetPlayerCurrentState();
    v.animation = user.animationName;
    v.begun = game->IsGameBegin();
    v.moving = maps->canMove;
    v.won = won_;
    v.lost = lost_;
    if (const UIManager* screens = UIManager::instance.get()) {
        v.screen = screens->CurrentScreen;
        if (const engine::SceneObject* win = screens->winGamePanel.get())
            if (const WinGameUI* ui = win->getComponent<WinGameUI>()) v.caseOpening = ui->IsCaseOpening();
    }
    v.value = user.valueInput;
    v.speed = level->_speed;
    v.asset = maps->gameAssets ? maps->gameAssets->PlayedMapName() : GameAssets::kMapAsset;
    // Counts from one: with 4 levels passed, the map is 5.
    v.map = mapSO.GetNumberOfLevelHavePass() + 1;
    v.level = game->LevelCurrent;
    v.sections = static_cast<std::int32_t>(trackObject->childCount());
    v.passed = maps->GetNumberObsPass();
    if (engine::SceneObject* tap = TapToPlay()) {
        const auto* button = tap->getComponent<engine::Button>();
        // Up only if a press would work: the object is shown, and its button is live and
        // interactable.
        v.tapToPlayUp = tap->activeInHierarchy() && button && button->live() && button->interactable();
    }

    // The first entry that still has an object. Empty entries are stepped over, and if nothing is
    // left the view is returned without a next obstacle.
    const engine::SceneObject* front = nullptr;
    for (const auto& section : level->_listChildsTrans)
        if ((front = section.get())) break;
    if (!front) return v;
    v.hasNext = true;
    // Counted from zero by what has left the list: 10 sections with 7 still listed give index 3.
    v.nextIndex = v.sections - static_cast<std::int32_t>(level->_listChildsTrans.size());
    // The character stands at the origin; the track comes towards her along its forward axis.
    v.nextDistance = glm::dot(front->transform().position(), trackObject->transform().forward());
    // The obstacle is the section's first child. A section without children has none and falls
    // through to the layout.
    const engine::SceneObject* obstacle = front->childCount() > 0 ? &front->child(0) : nullptr;
    if (const WallObstacle* wall = obstacle ? obstacle->getComponent<WallObstacle>() : nullptr) {
        v.nextKind = TrackData::Kind::Glass;
        v.nextTarget = wall->value;
        return v;
    }
    // A plank shows no number: the level's layout says which pose clears it.
    const auto theme = static_cast<std::size_t>(mapSO.currentTheme);
    // As unsigned values, negative numbers become huge, so the size tests below refuse them as
    // well. A refused lookup still returns the index and distance, with the kind and target left
    // at their defaults.
    const auto index = static_cast<std::size_t>(mapSO.currentLevel);
    if (theme >= mapSO.allMap.size() || index >= mapSO.allMap[theme].listMap.size()) return v;
    const TrackData* track = Track(mapSO.allMap[theme].listMap[index].data);
    if (!track || static_cast<std::size_t>(v.nextIndex) >= track->sections.size()) return v;
    const TrackData::Section& data = track->sections[static_cast<std::size_t>(v.nextIndex)];
    v.nextKind = data.KindOf();
    v.nextTarget = data.value;
    return v;
}
