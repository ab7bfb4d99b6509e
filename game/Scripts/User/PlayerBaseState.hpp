#pragma once

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

class PlayerController;

// What the player does in one mode. The controller forwards its per-frame, physics-step and contact
// notifications to the state in force; each receives the controller as `user`.
class PlayerBaseState {
  public:
    virtual ~PlayerBaseState() = default;

    virtual void EnterState(PlayerController& user) = 0;
    virtual void UpdateState(PlayerController& user) = 0;
    virtual void FixedUpdateState(PlayerController& user) = 0;
    virtual void CollisionBeginState(PlayerController& user, const engine::Collision& collision) = 0;
    virtual void TriggerBeginState(PlayerController& user, engine::Collider& collider) = 0;
    virtual void TriggerEndState(PlayerController& user, engine::Collider& other) = 0;

  protected:
    // The pick-up both modes share: a money item (layer 7) is switched off, then collected.
    static void PickUpMoney(PlayerController& user, engine::Collider& other);
};
