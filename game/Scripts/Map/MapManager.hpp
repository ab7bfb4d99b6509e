#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Scene.hpp"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

struct MapSO;
struct UserSO;
class GameAssets;

// Owns the maps: at start-up it takes the played map asset, builds one pooled scenery instance per
// theme and one track instance per level, and shows the saved map. The pools hand their instances
// out in turn, so the map manager keeps their hand-out counts in step with the map index: the
// instance last handed out is always the current map's track and the current theme's scenery.
class MapManager : public engine::Component {
  public:
    static inline engine::Handle<MapManager> instance;
    static constexpr std::string_view themeKey = "ThemeKey";
    static constexpr std::string_view levelKey = "LevelKey";

    MapSO* mapSO = nullptr;
    UserSO* userSO = nullptr;
    // The track may move.
    bool canMove = false;
    std::optional<engine::Template> characterOutlineModel;
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::SceneObject> _characterOutLine;
    engine::Handle<engine::SceneObject> _currentThemeObject;
    engine::Handle<engine::SceneObject> _currentLevelObject;
    std::int32_t _numberOfObsPass = 0;

    // Where the played map asset and the templates come from (set by the game scene): the map
    // entries name their scenery and track by content path.
    GameAssets* gameAssets = nullptr;
    std::function<engine::Template(const std::string& sceneryPath)> sceneryTemplate;
    std::function<engine::Template(const std::string& trackPath)> trackTemplate;

    void InitCharacterOutline();
    engine::SceneObject* GetCharacterOutLine() const { return _characterOutLine.get(); }
    void SetObjectMoveable(bool enable) { canMove = enable; }
    void LoadAllMapData();
    void StartFirstMap();
    void GoToCurrentMap();
    // The animation of the current theme and level (Pose_01 when the asset lacks the map).
    AnimationName GetAnimationInMap() const;
    void PassObstacle() { ++_numberOfObsPass; }
    std::int32_t GetNumberObsPass() const { return _numberOfObsPass; }
    void ResetNumberOfObsPass() { _numberOfObsPass = 0; }

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

  private:
    // Hands out `times` instances of a pool into `current`, switching off all but the last.
    void Reuse(std::string_view key, int times, engine::Handle<engine::SceneObject>& current);
};
