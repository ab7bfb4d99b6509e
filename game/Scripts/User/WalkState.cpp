/*
 * Starts walking with the drag value at 0.5 and sideways movement unlocked, then moves the
 * character on each update. Trigger contacts go to PickUpMoney; fixed updates, collisions and
 * trigger exits do nothing in this state.
 */
#include "Scripts/User/WalkState.hpp"

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/User/PlayerController.hpp"

void WalkState::EnterState(PlayerController& user) {
    if (user.userSO) user.userSO->SetInputValue(0.5f);
    user.LockPositionX(false);
}

void WalkState::UpdateState(PlayerController& user) {
    user.MoveCharacterLeftRight();
}

void WalkState::FixedUpdateState(PlayerController&) {}

void WalkState::CollisionBeginState(PlayerController&, const engine::Collision&) {}

// Wooden obstacles are no danger while walking.
void WalkState::TriggerBeginState(PlayerController& user, engine::Collider& collider) {
    PickUpMoney(user, collider);
}

void WalkState::TriggerEndState(PlayerController&, engine::Collider&) {}
