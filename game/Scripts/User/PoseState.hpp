#pragma once

#include "Scripts/User/PlayerBaseState.hpp"

// Posing: the drag value is the point of the level's pose; a wooden obstacle loses the level.
class PoseState : public PlayerBaseState {
  public:
    void EnterState(PlayerController& user) override;
    void UpdateState(PlayerController& user) override;
    void FixedUpdateState(PlayerController& user) override;
    void CollisionBeginState(PlayerController& user, const engine::Collision& collision) override;
    void TriggerBeginState(PlayerController& user, engine::Collider& collider) override;
    void TriggerEndState(PlayerController& user, engine::Collider& other) override;
};
