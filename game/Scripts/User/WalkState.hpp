#pragma once

#include "Scripts/User/PlayerBaseState.hpp"

// Walking: the drag value is the sideways position; only money counts on contact.
class WalkState : public PlayerBaseState {
  public:
    void EnterState(PlayerController& user) override;
    void UpdateState(PlayerController& user) override;
    void FixedUpdateState(PlayerController& user) override;
    void CollisionBeginState(PlayerController& user, const engine::Collision& collision) override;
    void TriggerBeginState(PlayerController& user, engine::Collider& collider) override;
    void TriggerEndState(PlayerController& user, engine::Collider& other) override;
};
