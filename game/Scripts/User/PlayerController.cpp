/*
 * Runs the character in one of two modes, with the drag value in the user asset as its input.
 * Engine callbacks go to the state in force, and that state and its timeline are picked afresh
 * from the animation table when a level is entered. The drag value becomes either a sideways
 * position or a time set on both timeline players. A coin leaves as events on the hub and returns
 * as a credit through the money handler subscribed at start. While posing, the last pose set is
 * compared at the end of the frame with the last one traced.
 */
#include "Scripts/User/PlayerController.hpp"

#include <algorithm>
#include <array>

#include "Scripts/DataAssets/AnimationAsset.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/Skin.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/RagdollView.hpp"
#include "Scripts/System/Extensions.hpp"
#include "Scripts/System/SaveLimits.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/SkinnedRenderer.hpp"

// Applies the current map's animation directly before subscribing, so the character has a state
// without waiting for the next level entry event. The saved skin goes on last; if the shop has
// none for the saved id, ChangeSkin is not called and the renderers stay as they were.
void PlayerController::onFirstFrame() {
    _rb = object().getComponent<engine::RigidBody>();
    ChangeAnimationFollowByMap();
    if (EventManager* hub = EventManager::instance.get()) {
        hub->onEnterLevelEvent.Subscribe(this, &PlayerController::ChangeAnimationFollowByMap);
        // A continue keeps the state, the timeline and the position, unlike a level entry: it just
        // clears the loss and removes the ragdoll.
        hub->onContinueEvent.Subscribe(this, "onContinueEvent", [this] {
            IsLose = false;
            if (RagdollView* ragdoll = Ragdoll()) ragdoll->DestroyRagdoll();
        });
        hub->onChangeSkinEvent.Subscribe(this, &PlayerController::ChangeSkin);
        // The only place the balance changes during play.
        hub->onReceiveMoneyEvent.Subscribe(this, "onReceiveMoneyEvent", [this](std::int32_t amount) {
            if (userSO)
                userSO->moneyAmount =
                    Extensions::AddClamped(userSO->moneyAmount, amount, 0, SaveLimits::kMaxMoney);
        });
    }
    if (ShopSO* shop = userSO ? userSO->shopAsset : nullptr) {
        shop->FirstSkinOpen();
        if (Skin* skin = shop->GetSkin(userSO->currentSkinId)) ChangeSkin(*skin);
    }
}

void PlayerController::onFrame() {
    if (_currentState) _currentState->UpdateState(*this);
}

// Compares at the end of the frame, so several pose changes within one frame give one record, with
// the last of them.
void PlayerController::onAfterFrame() {
    if (_currentState != &poseState) {
        recordedPose_.reset();  // the next posing level's first pose is a change
        return;
    }
    // shownPose_ is empty when PoseAnimation returned early, for lack of a first player. The
    // comparison covers the name and the exact time, so a drag held still writes nothing.
    if (!shownPose_ || shownPose_ == recordedPose_) return;
    recordedPose_ = shownPose_;
    engine().trace().record("pose", "name", ToText(shownPose_->name), "time", shownPose_->time);
}

void PlayerController::onFixedStep() {
    if (_currentState) _currentState->FixedUpdateState(*this);
}

void PlayerController::onContactBegin(engine::Collider& other) {
    if (_currentState) _currentState->TriggerBeginState(*this, other);
}

void PlayerController::onContactEnd(engine::Collider& other) {
    if (_currentState) _currentState->TriggerEndState(*this, other);
}

void PlayerController::onCollisionBegin(const engine::Collision& collision) {
    if (_currentState) _currentState->CollisionBeginState(*this, collision);
}

// The pointer is set before EnterState, so code run from there already sees the new state in
// _currentState. The states are members of the controller and live as long as it does.
void PlayerController::SwitchStateGame(PlayerBaseState& state) {
    _currentState = &state;
    state.EnterState(*this);
}

// Both players are stopped before the table is read, so a failed lookup leaves no earlier timeline
// running. EnterState runs before the new timeline is assigned, so it must not count on
// _currentAnimation being the new level's.
void PlayerController::SwitchAnimation() {
    const std::array<engine::TimelinePlayer*, 2> players{playableDirector.get(), playable2Director.get()};
    for (engine::TimelinePlayer* player : players)
        if (player) player->stop();
    const AnimationAsset* entry = userSO ? userSO->GetCurrentAnimationAsset() : nullptr;
    if (!entry) {
        // With no state the forwarding callbacks do nothing, which is how the player stands still.
        _currentState = nullptr;
        if (userSO)
            engine::Log::error(engine::formatText(
                "PlayerController: the animation table has no entry for {0}; the player stands still",
                {ToText(userSO->animationName)}));
        return;
    }
    // The cast gives both branches the common type PlayerBaseState, as the two state classes don't
    // convert to each other. An entry with a state other than PoseState walks.
    SwitchStateGame(entry->state == PlayerState::PoseState ? static_cast<PlayerBaseState&>(poseState)
                                                           : walkState);
    // This shared pointer keeps the timeline alive, while the players are handed a raw pointer to
    // it.
    _currentAnimation = library ? library->Timeline(entry->asset) : nullptr;
    const engine::WrapMode wrap = entry->isLoop ? engine::WrapMode::Loop : engine::WrapMode::None;
    for (engine::TimelinePlayer* player : players) {
        if (!player) continue;
        player->setAsset(_currentAnimation.get());
        player->setWrapMode(wrap);
    }
    // Cleared so that a pose of the previous level is not traced if PoseAnimation returns early.
    shownPose_.reset();
    if (_currentState == &poseState) {
        // A scrubbed pose never runs on its own: played with no wrap it would run past its end,
        // stop and drop back to the rest pose, so the drag value 1 (walls at 1.00 exist) would
        // show no pose at all. Held paused, it shows exactly value x duration every frame.
        for (engine::TimelinePlayer* player : players)
            if (player) player->pause();
        PoseAnimation();
    } else {
        for (engine::TimelinePlayer* player : players)
            if (player) player->play();
    }
}

// Without a map manager the animation name already in the user asset is used again.
void PlayerController::ChangeAnimationFollowByMap() {
    if (userSO)
        if (MapManager* maps = MapManager::instance.get()) userSO->animationName = maps->GetAnimationInMap();
    SwitchAnimation();
    if (RagdollView* ragdoll = Ragdoll()) ragdoll->DestroyRagdoll();
    transform().setPosition({0.0f, 0.0f, 0.0f});
}

// Raises the pick-up with the coin's transform, then asks for the credit: a balance of 20 becomes
// 25.
void PlayerController::CollectMoney(engine::Transform& moneyTrans) {
    if (EventManager* hub = EventManager::instance.get()) hub->CollectMoneyEvent(moneyTrans);
    ReciveMoney(kMoneyValue);
}

void PlayerController::ReciveMoney(std::int32_t amount) {
    // The hub's money raise saves the user file itself after its handlers, so saving here as well
    // would write the same file twice per coin.
    if (EventManager* hub = EventManager::instance.get()) hub->RecevieMoneyEvent(amount);
}

// The second call replaces the first: the complement of FreezePositionX keeps the other freeze
// bits, so an unlocked body can move sideways and nothing else.
void PlayerController::LockPositionX(bool locked) {
    engine::RigidBody* body = _rb.get();
    if (!body) return;
    body->setConstraints(engine::BodyConstraints::FreezeAll);
    if (!locked) body->setConstraints(~engine::BodyConstraints::FreezePositionX);
}

// The two lists get opposite visibility, so one model shows at a time.
void PlayerController::ChangeSkin(Skin& skin) {
    if (userSO) userSO->currentSkinId = skin.idSkin;
    if (characterRender && library) characterRender->setSharedMaterial(library->Material(skin.material));
    const bool second = UsesSecondModel(skin.idSkin);
    for (const auto& renderer : char1)
        if (renderer) renderer->setVisible(!second);
    for (const auto& renderer : char2)
        if (renderer) renderer->setVisible(second);
}

void PlayerController::ResetCollision() {
    startRoutine(CollisionReset());
}

engine::Routine PlayerController::CollisionReset() {
    // Real seconds, so the wait still ends while game time is stopped. The flag is cleared after
    // this wait and three frame ends.
    co_await engine::WaitRealSeconds{engine().clock().fixedDeltaTime()};
    for (int i = 0; i < 3; ++i)
        co_await engine::EndOfFrame{};
    IsCollider = false;
}

// A drag value of 0.25 gives x = -0.5. This position replaces the one WrapPosition just set, so
// the _minX and _maxX limits decide the result only when there is no user asset.
void PlayerController::MoveCharacterLeftRight() {
    WrapPosition();
    if (!userSO) return;
    transform().setPosition(
        {Extensions::ScaleValue(userSO->valueInput, 0.0f, 1.0f, -1.0f, 1.0f), 0.0f, 0.0f});
}

void PlayerController::WrapPosition() {
    transform().setPosition({std::clamp(transform().position().x, _minX, _maxX), 0.0f, 0.0f});
}

// The first player's duration sets the time for both models: value 0.25 on a 4 s timeline shows
// second 1. evaluate() applies the pose at once, as a paused player does not advance by itself.
// Call it after setAsset, since the duration comes from the asset.
void PlayerController::PoseAnimation() {
    engine::TimelinePlayer* first = playableDirector.get();
    if (!first || !userSO) return;
    const float duration = static_cast<float>(first->duration());
    const float time =
        std::clamp(Extensions::ScaleValue(userSO->valueInput, 0.0f, 1.0f, 0.0f, duration), 0.0f, duration);
    for (engine::TimelinePlayer* player : {first, playable2Director.get()}) {
        if (!player) continue;
        player->setTime(time);
        player->evaluate();
    }
    shownPose_ = ShownPose{userSO->animationName, time};
}

// The hit goes out before the loss, so handlers of the hit see it first.
void PlayerController::PlayerLose(const std::string& tag) {
    if (EventManager* hub = EventManager::instance.get()) {
        hub->HitObstacleEvent(tag);
        hub->LoseEvent();
    }
    engine::Log::info("Lose");
}

RagdollView* PlayerController::Ragdoll() const {
    return object().getComponent<RagdollView>();
}
