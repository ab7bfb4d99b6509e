/*
 * Slides a track past the character and keeps a queue of the sections she has yet to pass.
 * Enabling the component rewinds the track, refills the queue from the child objects and
 * subscribes to the event hub; disabling undoes the subscriptions. Each obstacle event then drops
 * the front section, and the one that empties the queue announces the win. Two steps compete at
 * the start: a delayed call that switches the walls off and the arming of the front wall, with
 * _frontWallArmed deciding between them.
 */
#include "Scripts/Map/LevelBehavior.hpp"

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/Map/WallObstacle.hpp"
#include "Scripts/System/Extensions.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

// The delayed call is offered under its name here, before ListTransObjectHolder schedules it by
// that name.
void LevelBehavior::onCreate() {
    InitMoney();
    offer(kDisableWallGlass, [this] { DisableWallGlass(); });
}

void LevelBehavior::onEnabled() {
    InitializeiLevel();
    ResetMoneyInLevel();
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onObstacleEvent.Subscribe(this, &LevelBehavior::SetOutlineTransform);
    hub->onContinueEvent.Subscribe(this, &LevelBehavior::ResetMoneyInLevel);
    hub->onBeginPlayEvent.Subscribe(this, &LevelBehavior::ArmNextWall);
    hub->onContinueEvent.Subscribe(this, &LevelBehavior::ArmNextWall);
}

void LevelBehavior::onDisabled() {
    // A hidden track's walls wait for its next showing.
    cancelCall(kDisableWallGlass);
    // The delayed call is cancelled by now, so a missing hub skips only the unsubscribing.
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onObstacleEvent.Unsubscribe(this, &LevelBehavior::SetOutlineTransform);
    hub->onContinueEvent.Unsubscribe(this, &LevelBehavior::ResetMoneyInLevel);
    hub->onBeginPlayEvent.Unsubscribe(this, &LevelBehavior::ArmNextWall);
    hub->onContinueEvent.Unsubscribe(this, &LevelBehavior::ArmNextWall);
}

// Clearing first keeps a second call from listing the same money twice.
void LevelBehavior::InitMoney() {
    listMoneyObj.clear();
    for (engine::SceneObject* money : Extensions::FindObjectsWithTag(transform(), "Money"))
        listMoneyObj.emplace_back(money);
}

void LevelBehavior::InitializeiLevel() {
    _timeSinceLevelLoad = 0.0f;
    // Must drop before the new delayed call fires, or the front wall would be spared because of an
    // earlier run.
    _frontWallArmed = false;
    transform().setPosition(glm::vec3(0.0f));
    ListTransObjectHolder();
    // A hit of an earlier run must not let the character through this one.
    for (WallObstacle* wall : object().getComponentsInChildren<WallObstacle>(true)) {
        wall->ClearHit();
        wall->Rest();
    }
    InitCharacterOutline();
}

void LevelBehavior::ListTransObjectHolder() {
    _listChildsTrans.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        engine::SceneObject& section = object().child(i);
        section.setActive(true);
        section.reserveChildren(section.childCount() + 1);  // room for the pose outline, moved in during play
        _listChildsTrans.emplace_back(section);
    }
    // A call still pending from an earlier showing is dropped, so the delay counts from this one.
    cancelCall(kDisableWallGlass);
    callLater(kDisableWallGlass, kDisableWallGlassDelay);
}

WallObstacle* LevelBehavior::WallOf(engine::SceneObject& section) {
    return section.childCount() > 0 ? section.child(0).getComponent<WallObstacle>() : nullptr;
}

void LevelBehavior::DisableWallGlass() {
    for (std::size_t i = 0; i < _listChildsTrans.size(); ++i) {
        engine::SceneObject* section = _listChildsTrans[i].get();
        // Passes erase from the front, so index 0 is the section she meets next; its wall is
        // spared once play has armed it.
        if (!section || (i == 0 && _frontWallArmed)) continue;
        if (WallObstacle* wall = WallOf(*section)) wall->setEnabled(false);
    }
    // Walls already dormant when the track was shown report it now.
    for (WallObstacle* wall : object().getComponentsInChildren<WallObstacle>())
        wall->Report();
}

void LevelBehavior::InitCharacterOutline() {
    MapManager* maps = MapManager::instance.get();
    _outlineTrans = maps ? maps->_characterOutLine : nullptr;
    if (!_listChildsTrans.empty())
        if (engine::SceneObject* front = _listChildsTrans.front().get()) PlaceOutline(*front);
}

void LevelBehavior::PlaceOutline(engine::SceneObject& section) {
    engine::SceneObject* outline = _outlineTrans.get();
    if (!outline) return;
    // Parent first: the local position that follows is measured from the new section.
    outline->setParent(&section, false);
    outline->transform().setLocalPosition(glm::vec3(0.0f, 0.0f, _outlineOffsetZ));
}

// Runs once per pass. With three sections, the first two calls move the outline to the second and
// third, and the third call wins. Further events find the list empty and return, so the win is not
// repeated.
void LevelBehavior::SetOutlineTransform() {
    if (_listChildsTrans.empty()) return;
    _listChildsTrans.erase(_listChildsTrans.begin());
    if (_listChildsTrans.empty()) {
        if (EventManager* hub = EventManager::instance.get()) hub->WinEvent();
        engine::Log::info("Win");
        return;
    }
    engine::SceneObject* front = _listChildsTrans.front().get();
    if (!front) return;
    if (auto* wall = front->getComponent<WallObstacle>()) wall->setEnabled(true);
    PlaceOutline(*front);
}

void LevelBehavior::ResetMoneyInLevel() {
    for (const auto& money : listMoneyObj)
        if (engine::SceneObject* m = money.get()) m->setActive(true);
}

void LevelBehavior::ArmNextWall() {
    // Set even when there is no wall to arm, because DisableWallGlass reads it later.
    _frontWallArmed = true;
    if (_listChildsTrans.empty()) return;
    if (engine::SceneObject* front = _listChildsTrans.front().get())
        if (WallObstacle* wall = WallOf(*front)) wall->Arm();
}

// Distance follows frame time: at speed 2, a 0.02 s frame moves the track 0.04 units. While
// movement is held, the level time stands still too.
void LevelBehavior::onFrame() {
    const MapManager* maps = MapManager::instance.get();
    if (!maps || !maps->canMove) return;
    const float dt = engine().clock().deltaTime();
    _timeSinceLevelLoad += dt;
    transform().setPosition(transform().position() - _speed * dt * transform().forward());
}
