#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class SceneObject;
}

class WallObstacle;

// The root of a track. Whenever the track is switched on it is put back to its start (position,
// sections, money, the pose outline on the first section, every wall's hit flag cleared), and
// 0.2 s later its walls go dormant until their numbers come. It moves towards the character
// while the map manager lets it; each pass drops the front section and moves the outline on, and
// the pass of the last section wins the level. At the start of play and at every continue it arms
// the wall of the front section, the one the character meets next.
class LevelBehavior : public engine::Component {
  public:
    static constexpr float kDisableWallGlassDelay = 0.2f;
    static constexpr const char* kDisableWallGlass = "DisableWallGlass";

    engine::Handle<engine::SceneObject> _outlineTrans;
    // The sections not passed yet, front first.
    std::vector<engine::Handle<engine::SceneObject>> _listChildsTrans;
    std::vector<engine::Handle<engine::SceneObject>> listMoneyObj;
    float _speed = 2.0f;  // units per second
    float _timeSinceLevelLoad = 0.0f;
    float _outlineOffsetZ = 0.5f;

    void InitializeiLevel();
    void InitMoney();
    void ListTransObjectHolder();
    void DisableWallGlass();
    void InitCharacterOutline();
    void SetOutlineTransform();
    void ResetMoneyInLevel();
    void ArmNextWall();

    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

  private:
    // The wall on a section's first child, if any.
    static WallObstacle* WallOf(engine::SceneObject& section);
    void PlaceOutline(engine::SceneObject& section);

    // Play armed the front wall before the dormancy delay ran out; it stays armed.
    bool _frontWallArmed = false;
};
