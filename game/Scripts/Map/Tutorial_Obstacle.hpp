#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class SceneObject;
}

struct UserSO;

// The first lesson's obstacle. When the character comes within 5 units with a drag value that
// would collide, it asks for the avoid hint and, the first time, stops the track; once the drag
// value is clear it hides the hint and lets the track move, and 0.2 s later it may ask again.
class Tutorial_Obstacle : public engine::Component {
  public:
    static constexpr float kNearDistance = 5.0f;
    static constexpr float kRearmDelay = 0.2f;
    // Range ends this close count as inside, as the walls judge their boundary.
    static constexpr float kAllowance = 1e-5f;
    static constexpr const char* kPlayerTag = "Player";

    // Drag-value ranges that collide: each (x, y) is the closed range x ... y.
    std::vector<glm::vec2> listOfArea;
    UserSO* _userSO = nullptr;
    std::int32_t obstacleNumber = 0;
    bool _isShowTut = false;
    bool _isContinuePlay = false;
    engine::RoutineHandle currentRoutine;
    bool _isStopped = false;
    engine::Handle<engine::SceneObject> _userTrans;

    // True when the value lies in none of the ranges: clear of the obstacle.
    bool CheckCollisionByValue(float value) const;
    engine::Routine ResetTutorial();

    void onFirstFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
};
