#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/PlayerState.hpp"
#include "Scripts/System/PauseHolds.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/WorldInstance.hpp"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

struct MapSO;
struct UserSO;
class GameAssets;

// Owns the maps: at start-up it takes the played map asset, builds one pooled scenery instance per
// theme and one track instance per level, and shows the saved map. The pools hand their instances
// out in turn, so the map manager keeps their hand-out counts in step with the map index: the
// instance last handed out is always the current map's track and the current theme's scenery.
//
// It also decides whether the track on show moves (`canMove`): play wants it moving from the start
// of play until a win, a loss, a reset or the lesson's hold; each pause source (the settings
// overlay, the no-internet dialog, the app out of focus) holds its own pause on top of that, and
// the track moves only while play wants it and no pause holds it. Every change writes a "track"
// trace record {"moving": bool}.
class MapManager : public engine::Component {
  public:
    static inline engine::WorldInstance<MapManager> instance;
    static constexpr std::string_view themeKey = "ThemeKey";
    static constexpr std::string_view levelKey = "LevelKey";
    // The level rewards the win screen shows.
    static constexpr std::int32_t kPoseReward = 120;
    static constexpr std::int32_t kWalkReward = 150;
    static constexpr float kMoneyVFXOffsetZ = 0.5f;
    static constexpr float kMoneyVFXLifetime = 1.5f;
    // Consecutive obstacles stand this far apart along a track; the continue position counts on it.
    static constexpr float kSectionSpacing = 10.0f;
    static constexpr std::string_view kSettingPanelName = PauseHolds::kSettingPanelName;

    // What holds a pause (see PauseHolds): a pause raised on the hub is put down to every source
    // showing at the time, a resume releases Other and every source no longer showing.
    using PauseSource = PauseHolds::Source;

    MapSO* mapSO = nullptr;
    UserSO* userSO = nullptr;
    // The track on show moves; read by the level every frame. Written only through
    // SetObjectMoveable and the pause holds.
    bool canMove = false;
    std::optional<engine::Template> characterOutlineModel;
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::SceneObject> _characterOutLine;
    engine::Handle<engine::SceneObject> _currentThemeObject;
    engine::Handle<engine::SceneObject> _currentLevelObject;
    std::int32_t _numberOfObsPass = 0;
    // The coin burst played where a money item is picked up.
    std::optional<engine::Template> moneyVFX;

    // Where the played map asset and the templates come from (set by the game scene): the map
    // entries name their scenery and track by content path.
    GameAssets* gameAssets = nullptr;
    std::function<engine::Template(const std::string& sceneryPath)> sceneryTemplate;
    std::function<engine::Template(const std::string& trackPath)> trackTemplate;

    void InitCharacterOutline();
    engine::SceneObject* GetCharacterOutLine() const { return _characterOutLine.get(); }
    // Whether play wants the track moving; it moves once no pause holds it.
    void SetObjectMoveable(bool enable);
    void LoadAllMapData();
    void StartFirstMap();
    void GoToCurrentMap();
    // The next map in order; after the last map of the last theme, a random one.
    void GoToNextMap();
    void RandomMap();
    // Replays the current level from its start: its track is switched off and on, and stops.
    void ResetLevel();
    // The track back to just after the last passed obstacle (its pass marker at the character).
    void ContinueLevel();
    // The animation of the current theme and level (Pose_01 when the asset lacks the map).
    AnimationName GetAnimationInMap() const;
    void PassObstacle() { ++_numberOfObsPass; }
    std::int32_t GetNumberObsPass() const { return _numberOfObsPass; }
    void ResetNumberOfObsPass() { _numberOfObsPass = 0; }
    // A coin burst just in front of a collected money item, switched off after kMoneyVFXLifetime.
    // Bursts are kept and replayed: a few are made before play, more only when all are showing.
    void MoneyRainEffect(engine::Transform& moneyTrans);
    static constexpr std::size_t kPreparedBursts = 6;
    static std::int32_t RewardOfLevel(PlayerState state);
    void AddEvent();

    // Pause holds; holding a held source or releasing one not held changes nothing. Releasing the
    // last hold restores what play wants, so a track that a win, a loss or the lesson stopped
    // stays still.
    void HoldPause(PauseSource source);
    void ReleasePause(PauseSource source);
    bool IsPaused() const { return _pauses.Any(); }
    bool IsPauseHeld(PauseSource source) const { return _pauses.Held(source); }

    void onCreate() override;
    void onFirstFrame() override;
    void onFocus(bool focused) override;
    void onFrame() override;
    void onDestroy() override;

  private:
    struct Burst {
        engine::Handle<engine::SceneObject> object;
        double until = 0;  // game time at which it is switched off
    };
    engine::SceneObject* MakeBurst();
    // Hands out `times` instances of a pool into `current`, switching off all but the last.
    void Reuse(std::string_view key, int times, engine::Handle<engine::SceneObject>& current);
    void OnPauseGameEvent();
    void OnResumeGameEvent();
    void ApplyPauses();
    // The one writer of canMove.
    void WriteCanMove(bool moving);

    // What play wants, whatever the pauses.
    bool _wantMove = false;
    PauseHolds _pauses;
    std::vector<Burst> _bursts;
};
