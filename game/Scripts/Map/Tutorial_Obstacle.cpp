/*
 * Turns the drag value into a hint and a track stop, checked in onFrame. Three flags carry the
 * state: the hint is up, the track has been released, the track has been stopped. ResetTutorial
 * reopens the first two after a delay, while the third is cleared only by enabling.
 */
#include "Scripts/Map/Tutorial_Obstacle.hpp"

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"

// With a range of (0.2, 0.5), 0.6 returns true and 0.5 returns false; an empty list makes every
// value clear.
bool Tutorial_Obstacle::CheckCollisionByValue(float value) const {
    for (const glm::vec2& area : listOfArea)
        if (area.x - kAllowance <= value && value <= area.y + kAllowance) return false;
    return true;
}

engine::Routine Tutorial_Obstacle::ResetTutorial() {
    co_await engine::WaitSeconds{kRearmDelay};
    _isShowTut = false;
    _isContinuePlay = false;
}

void Tutorial_Obstacle::onFirstFrame() {
    if (MapManager* maps = MapManager::instance.get()) _userSO = maps->userSO;
    _userTrans = engine().findWithTag(kPlayerTag);
}

void Tutorial_Obstacle::onEnabled() {
    _isShowTut = false;
    _isContinuePlay = false;
    _isStopped = false;
}

// A reset still waiting here could otherwise clear the flags in the middle of the next run.
void Tutorial_Obstacle::onDisabled() {
    if (currentRoutine) stopRoutine(currentRoutine);
    currentRoutine = {};
}

void Tutorial_Obstacle::onFrame() {
    const engine::SceneObject* user = _userTrans.get();
    if (!_userSO || !user) return;
    if (glm::distance(user->transform().position(), transform().position()) > kNearDistance) return;
    const float value = _userSO->valueInput;
    const bool clear = CheckCollisionByValue(value);
    EventManager* hub = EventManager::instance.get();
    MapManager* maps = MapManager::instance.get();
    if (!clear && !_isShowTut) {
        if (hub) hub->ShowTutorialAvoid(value);
        // A repeated hint leaves the track moving, because this flag outlasts the re-arm.
        if (!_isStopped) {
            if (maps) maps->SetObjectMoveable(false);
            _isStopped = true;
        }
        _isShowTut = true;
    }
    // Until ResetTutorial runs, both flags stay set, so neither branch can fire again.
    if (clear && _isShowTut && !_isContinuePlay) {
        if (hub) hub->HideTutorialAvoid();
        if (maps) maps->SetObjectMoveable(true);
        _isContinuePlay = true;
        currentRoutine = startRoutine(ResetTutorial());
    }
}
