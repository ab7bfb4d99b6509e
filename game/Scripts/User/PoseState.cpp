/*
 * Runs the posing mode: entering prepares the flags, the drag value and a frozen body, and each
 * frame then poses the models again from the drag value. A wooden obstacle ends the level, while
 * money is still picked up.
 */
#include "Scripts/User/PoseState.hpp"

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/RagdollView.hpp"
#include "Scripts/User/PlayerController.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"

void PoseState::EnterState(PlayerController& user) {
    user.IsLose = false;
    // SwitchAnimation shows the first pose after this returns, so it already uses this start
    // value.
    if (user.userSO) user.userSO->SetInputValue(PoseStartValue(user.userSO->animationName));
    if (engine::RigidBody* body = user._rb.get()) body->setConstraints(engine::BodyConstraints::FreezeAll);
    user.IsCollider = false;
}

void PoseState::UpdateState(PlayerController& user) {
    user.PoseAnimation();
}

void PoseState::FixedUpdateState(PlayerController&) {}

void PoseState::CollisionBeginState(PlayerController&, const engine::Collision&) {}

void PoseState::TriggerBeginState(PlayerController& user, engine::Collider& collider) {
    // IsLose lets only the first wooden contact count until it is cleared by a new entry or a
    // continue.
    if (collider.compareTag(PlayerController::kWoodTag) && !user.IsLose) {
        user.PlayerLose(collider.tag());
        user.IsLose = true;
        if (RagdollView* ragdoll = user.object().getComponent<RagdollView>()) ragdoll->CreateRagdoll();
    }
    PickUpMoney(user, collider);
}

void PoseState::TriggerEndState(PlayerController&, engine::Collider&) {}
