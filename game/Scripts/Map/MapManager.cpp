/*
 * Builds the map pools on the first frame, shows the saved map, then reacts to hub events to
 * change, replay or reposition the track. The pools give out instances by key in turn rather than
 * by index, so each map change works out how many hand-outs lead to its target, and every hand-out
 * must go through Reuse to keep that count true. Movement follows a separate path: events and
 * focus changes alter either the play wish or the pause holds, and ApplyPauses combines them into
 * canMove. Coin bursts are kept in a list that onFrame switches off by game time.
 */
#include "Scripts/Map/MapManager.hpp"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "content/GameAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/ui/ParticleEffect.hpp"

void MapManager::onCreate() {
    // A second manager removes itself and leaves the first one registered.
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    instance = this;
}

void MapManager::onDestroy() {
    // A duplicate being destroyed must not clear the surviving manager's registration.
    if (instance.get() == this) instance.reset();
}

// The order matters: GoToCurrentMap needs the map asset and the filled pools from LoadAllMapData.
void MapManager::onFirstFrame() {
    InitCharacterOutline();
    LoadAllMapData();
    GoToCurrentMap();
    AddEvent();
    if (moneyVFX) {
        _bursts.reserve(kPreparedBursts * 2);
        for (std::size_t i = 0; i < kPreparedBursts; ++i)
            MakeBurst();
    }
}

void MapManager::InitCharacterOutline() {
    if (characterOutlineModel) _characterOutLine = &engine().instantiate(*characterOutlineModel);
}

void MapManager::LoadAllMapData() {
    if (gameAssets) mapSO = &gameAssets->PlayedMap();
    PoolManager* pools = PoolManager::instance.get();
    if (!mapSO || !pools || !sceneryTemplate || !trackTemplate) {
        engine::Log::error("MapManager: no map asset, pool manager or templates; no map can be shown");
        return;
    }
    // Tracks go into one flat list, theme by theme, so a track's place counts all levels of the
    // earlier themes. With five levels per theme, the second theme's third level is the eighth
    // track. The hand-out counts used elsewhere rest on this order.
    std::vector<engine::Template> sceneries, tracks;
    for (const ThemeMapData& theme : mapSO->allMap) {
        sceneries.push_back(sceneryTemplate(theme.themeObj));
        for (const MapData& level : theme.listMap)
            tracks.push_back(trackTemplate(level.data));
    }
    pools->AddListToPool(themeKey, sceneries);
    pools->AddListToPool(levelKey, tracks);
}

// The instance held on entry is left as it is, so a caller replacing a shown map switches it off
// first. With times = 3 the pool gives A, B and C; A and B are switched off again and C stays in
// current. With times of zero or less, or no pool manager, current keeps its old value.
void MapManager::Reuse(std::string_view key, int times, engine::Handle<engine::SceneObject>& current) {
    PoolManager* pools = PoolManager::instance.get();
    if (!pools) return;
    for (int i = 0; i < times; ++i) {
        if (current && i > 0) current->setActive(false);
        current = pools->ReuseObject(key);
    }
}

void MapManager::StartFirstMap() {
    if (!mapSO) return;
    mapSO->currentTheme = ThemeMap::Theme_01;
    mapSO->currentLevel = LevelMap::Level_01;
    Reuse(themeKey, 1, _currentThemeObject);
    Reuse(levelKey, 1, _currentLevelObject);
}

void MapManager::GoToCurrentMap() {
    if (!mapSO) return;
    const int n = mapSO->GetNumberOfLevelHavePass();
    const int t = mapSO->GetNumberOfThemeHavePass();
    if (n == 0) {
        StartFirstMap();
        return;
    }
    // Hand-outs count from the start of freshly filled pools, so skipping the passed maps takes
    // one more than their number. With 7 levels and 1 theme passed, the eighth track and the
    // second scenery end up on show.
    Reuse(levelKey, n + 1, _currentLevelObject);
    Reuse(themeKey, t + 1, _currentThemeObject);
}

void MapManager::GoToNextMap() {
    if (!mapSO) return;
    // Scenery changes only after a theme's fifth level; otherwise just the track advances. After
    // the last map of all, RandomMap does the whole change itself, hence the early return.
    if (mapSO->currentLevel == LevelMap::Level_05) {
        if (mapSO->currentTheme == ThemeMap::Theme_04) {
            RandomMap();
            return;
        }
        if (_currentThemeObject) _currentThemeObject->setActive(false);
        Reuse(themeKey, 1, _currentThemeObject);
        mapSO->SetNextTheme();
    }
    if (_currentLevelObject) _currentLevelObject->setActive(false);
    Reuse(levelKey, 1, _currentLevelObject);
    mapSO->SetNextLevel();
}

void MapManager::RandomMap() {
    if (!mapSO) return;
    engine::Random& random = engine().random();
    ThemeMap toTheme;
    LevelMap toLevel;
    // Draws again whenever the very first map comes up, so that map is never the random target.
    do {
        toTheme = MapSO::GetRandomTheme(random);
        toLevel = mapSO->GetRandomLevel(random);
    } while (toTheme == ThemeMap::Theme_01 && toLevel == LevelMap::Level_01);
    // Both distances are taken before currentTheme and currentLevel are overwritten below, because
    // the level distance starts from the map now on show.
    const int d = mapSO->GetNumberBetweenTwoLevel(mapSO->currentTheme, mapSO->currentLevel, toTheme, toLevel);
    const int nt = mapSO->GetNumberBetweenTwoTheme();
    if (_currentThemeObject) _currentThemeObject->setActive(false);
    if (_currentLevelObject) _currentLevelObject->setActive(false);
    // At least one track is always handed out: d = 7 gives 7 hand-outs, while d = 0 or 1 gives
    // one.
    Reuse(levelKey, std::max(d - 1, 0) + 1, _currentLevelObject);
    if (nt > 0) {
        Reuse(themeKey, nt, _currentThemeObject);
    } else if (_currentThemeObject) {
        // No theme step means the same scenery serves the new map, so the instance switched off
        // above comes back without a hand-out, which would move the theme pool out of step.
        _currentThemeObject->setActive(true);
    }
    mapSO->currentTheme = toTheme;
    mapSO->currentLevel = toLevel;
}

void MapManager::ResetLevel() {
    if (_currentLevelObject) _currentLevelObject->setActive(false);
    // Movement stops while the track is off, so canMove is already false when the track is
    // switched on again.
    SetObjectMoveable(false);
    if (_currentLevelObject) _currentLevelObject->setActive(true);
}

void MapManager::ContinueLevel() {
    engine::SceneObject* track = _currentLevelObject.get();
    if (!track) return;
    // The track moves backwards along its forward axis; this is where it stood when the last
    // passed section's marker (1 beyond its wall) reached the character.
    const float distance = kSectionSpacing * static_cast<float>(_numberOfObsPass) + 1.0f;
    // With 3 obstacles passed the distance is 31, so the track stands 31 units back along its
    // forward axis; with none passed it is 1. Movement is not restarted here.
    track->transform().setPosition(-distance * track->transform().forward());
}

AnimationName MapManager::GetAnimationInMap() const {
    return mapSO ? mapSO->GetAnimationOfMap() : AnimationName::Pose_01;
}

// Needs moneyVFX to be set, which both callers check. The burst starts switched off, so it counts
// as idle at once.
engine::SceneObject* MapManager::MakeBurst() {
    engine::SceneObject& burst = engine().instantiate(*moneyVFX);
    burst.setActive(false);
    _bursts.push_back({engine::Handle<engine::SceneObject>(burst), 0.0});
    return &burst;
}

void MapManager::MoneyRainEffect(engine::Transform& moneyTrans) {
    if (!moneyVFX) return;
    const glm::vec3 at = moneyTrans.position() + glm::vec3(0.0f, 0.0f, kMoneyVFXOffsetZ);
    // Destroyed bursts go first, because the search below follows each handle without checking it.
    std::erase_if(_bursts, [](const Burst& b) { return !b.object; });
    auto idle =
        std::find_if(_bursts.begin(), _bursts.end(), [](const Burst& b) { return !b.object->activeSelf(); });
    if (idle == _bursts.end()) {
        MakeBurst();
        // Adding a burst can move the vector's storage, so the iterator is taken afresh from the
        // end.
        idle = _bursts.end() - 1;
    }
    Burst& slot = *idle;
    engine::SceneObject* burst = slot.object.get();
    burst->transform().setPosition(at);
    burst->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    burst->setActive(true);
    // A burst started at game time 12.0 is switched off on the first frame at or after 13.5.
    // Replaying an idle burst overwrites its old end time.
    slot.until = engine().clock().time() + kMoneyVFXLifetime;
    if (auto* effect = burst->getComponent<engine::ParticleEffect>()) effect->play();
}

void MapManager::onFrame() {
    const double now = engine().clock().time();
    for (const Burst& b : _bursts)
        if (engine::SceneObject* o = b.object.get(); o && o->activeSelf() && now >= b.until)
            o->setActive(false);
}

std::int32_t MapManager::RewardOfLevel(PlayerState state) {
    return state == PlayerState::PoseState ? kPoseReward : kWalkReward;
}

// Without an event hub nothing is subscribed, and the manager then gets no play, win or pause
// events.
void MapManager::AddEvent() {
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onWinEvent.Subscribe(this, "Stop", [this] { SetObjectMoveable(false); });
    hub->onLoseEvent.Subscribe(this, "Stop", [this] { SetObjectMoveable(false); });
    hub->onResetEvent.Subscribe(this, &MapManager::ResetLevel);
    hub->onObstacleEvent.Subscribe(this, &MapManager::PassObstacle);
    hub->onNextLevelEvent.Subscribe(this, &MapManager::GoToNextMap);
    // A start during a pause is remembered as the play wish and takes effect when the last hold
    // goes.
    hub->onBeginPlayEvent.Subscribe(this, "Start", [this] {
        SetObjectMoveable(true);
        engine().prefs().setInt("start_game", 1);
    });
    hub->onEnterLevelEvent.Subscribe(this, &MapManager::ResetNumberOfObsPass);
    hub->onContinueEvent.Subscribe(this, &MapManager::ContinueLevel);
    hub->onCollectMoneyEvent.Subscribe(this, &MapManager::MoneyRainEffect);
    hub->SubscribeReceiveMoneyLevel(this, "Reward", &MapManager::RewardOfLevel);
    hub->onPauseGameEvent.Subscribe(this, &MapManager::OnPauseGameEvent);
    hub->onResumeGameEvent.Subscribe(this, &MapManager::OnResumeGameEvent);
}

// ---------------------------------------------------------------- moving and pausing

void MapManager::SetObjectMoveable(bool enable) {
    _wantMove = enable;
    ApplyPauses();
}

void MapManager::HoldPause(PauseSource source) {
    _pauses.Hold(source);
    ApplyPauses();
}

void MapManager::ReleasePause(PauseSource source) {
    _pauses.Release(source);
    ApplyPauses();
}

void MapManager::ApplyPauses() {
    WriteCanMove(_wantMove && !_pauses.Any());
}

void MapManager::OnPauseGameEvent() {
    _pauses.HoldShowing(engine());
    ApplyPauses();
}

void MapManager::OnResumeGameEvent() {
    _pauses.ReleaseGone(engine());
    ApplyPauses();
}

// Only the Focus hold changes here, so coming back to the app while another source still holds a
// pause leaves the track still.
void MapManager::onFocus(bool focused) {
    if (focused) {
        ReleasePause(PauseSource::Focus);
    } else {
        HoldPause(PauseSource::Focus);
    }
}

void MapManager::WriteCanMove(bool moving) {
    // Recomputing to the same value, as when a second source joins a pause, writes no trace
    // record.
    if (canMove == moving) return;
    canMove = moving;
    engine().trace().record("track", "moving", canMove);
}
